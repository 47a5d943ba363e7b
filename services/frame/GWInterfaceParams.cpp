/*
 * Lets a request record describe itself: the methods walk the Qt meta-object instead of naming
 * fields, so a subclass only declares properties and, if needed, a key map and a validation.
 * fieldSet produces the JSON to send, while propertyValues and setPropertyValues carry values from
 * one record to another under property names.
 */
#include "services/frame/GWInterfaceParams.h"

#include "platform/RecordMapper.h"

#include <QMetaProperty>

GWInterfaceParams::GWInterfaceParams(QObject* parent)
    : QObject(parent)
{
}

bool GWInterfaceParams::validate(platform::Error*) const
{
    return true;
}

bool GWInterfaceParams::validateWithBlock(const std::function<bool(const GWInterfaceParams&, platform::Error*)>& check,
                                          platform::Error* error) const
{
    // Calling an empty std::function would throw, so a missing check counts as passed.
    return check ? check(*this, error) : true;
}

QJsonObject GWInterfaceParams::fieldSet() const
{
    const QMetaObject* meta = metaObject();
    const platform::KeyMap keys = jsonKeyMap();
    QJsonObject fields;
    // Starts after QObject's own properties, which keeps objectName out of the request while still
    // covering every class between QObject and the record.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // An unmapped name is its own key: in PushNotificationCommonParams clientType goes out as
        // clientVerType and osType as osType.
        fields.insert(keys.value(name, name), platform::RecordMapper::valueToJson(property.read(this)));
    }
    return fields;
}

bool GWInterfaceParams::isPropertyReturnString(const QString& propertyName) const
{
    const int index = metaObject()->indexOfProperty(propertyName.toLatin1().constData());
    // Tests the declared type, so a QVariant property that holds a text gives false, as does an
    // unknown name.
    return index >= 0 && metaObject()->property(index).metaType().id() == QMetaType::QString;
}

void GWInterfaceParams::setNilStringProperty(const QString& propertyName, const QString& value)
{
    if (!isPropertyReturnString(propertyName))
        return;
    const QByteArray name = propertyName.toLatin1();
    // Tests isNull and not isEmpty, so a text set to empty on purpose is kept.
    if (property(name.constData()).toString().isNull())
        setProperty(name.constData(), value);
}

void GWInterfaceParams::setNilStringPropertiesWithValue(const QString& value)
{
    const QMetaObject* meta = metaObject();
    // propertyOffset limits the loop to the most derived class; inherited texts keep their nulls.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        setNilStringProperty(QString::fromLatin1(meta->property(i).name()), value);
}

platform::Error GWInterfaceParams::errorWithDescription(const QString& description)
{
    return {ErrorDomain, 1, description};
}

QVariantMap GWInterfaceParams::propertyValues() const
{
    QVariantMap map;
    const QMetaObject* meta = metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(this);
        if (value.isValid() && !value.isNull())
            map.insert(QString::fromLatin1(property.name()), value);
    }
    return map;
}

void GWInterfaceParams::setPropertyValues(const QVariantMap& values)
{
    // Properties missing from the map keep their present value, and a name that is no declared
    // property becomes a dynamic one.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setProperty(it.key().toLatin1().constData(), it.value());
}
