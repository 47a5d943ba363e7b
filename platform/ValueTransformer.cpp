/*
 * Builds a transformer that applies one text function both ways, with a copy of it in each
 * closure.
 */
#include "platform/ValueTransformer.h"

namespace platform {

ValueTransformer ValueTransformer::reversible(const std::function<QString(const QString&)>& fn)
{
    ValueTransformer t;
    t.fromJson = [fn](const QJsonValue& json) -> QVariant {
        if (!json.isString())
            return {};
        return fn(json.toString());
    };
    t.toJson = [fn](const QVariant& value) -> QJsonValue {
        const QString text = value.toString();
        // Only a null text becomes JSON null; an empty one still goes through fn.
        if (text.isNull())
            return QJsonValue::Null;
        return fn(text);
    };
    return t;
}

} // namespace platform
