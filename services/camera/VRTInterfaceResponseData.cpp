/*
 * Sorts the keys of a service answer into the envelope's text fields, the result object and the
 * extra data. Envelope names are tried first, then the result key, and whatever is left is kept as
 * extra data.
 */
#include "services/camera/VRTInterfaceResponseData.h"

#include <cmath>

VRTInterfaceResponseData VRTInterfaceResponseData::initWithDictionary(const QJsonObject& answer,
                                                                      const QString& resultObjectKey)
{
    VRTInterfaceResponseData data;
    data.resultObjectKey = resultObjectKey;
    const std::pair<QLatin1String, QString VRTInterfaceResponseData::*> fields[] = {
        {QLatin1String("returnCode"), &VRTInterfaceResponseData::returnCode},
        {QLatin1String("apiMethod"), &VRTInterfaceResponseData::apiMethod},
        {QLatin1String("msg"), &VRTInterfaceResponseData::msg},
        {QLatin1String("subMsg"), &VRTInterfaceResponseData::subMsg},
        {QLatin1String("subCode"), &VRTInterfaceResponseData::subCode},
        {QLatin1String("errorCode"), &VRTInterfaceResponseData::errorCode},
    };
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        const QJsonValue value = it.value();
        // Skipping null leaves a text field null, which is what hasReturnCode() tests.
        if (value.isNull())
            continue;
        bool assigned = false;
        for (const auto& [key, member] : fields) {
            if (it.key() != key)
                continue;
            // Numbers and Booleans become text: 200 gives "200", 0.1 gives "0.10000000000000001"
            // at 17 digits, true gives "1".
            if (value.isString())
                data.*member = value.toString();
            else if (value.isDouble())
                data.*member = QString::number(value.toDouble(), 'g', 17);
            else if (value.isBool())
                data.*member = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            // Set even for an object or array, which leaves the field null and is not kept as
            // extra data.
            assigned = true;
        }
        if (assigned)
            continue;
        if (it.key() == resultObjectKey)
            data.resultObject = value;
        else
            data.extraDataDictionary.insert(it.key(), value);
    }
    return data;
}

QJsonValue VRTInterfaceResponseData::extraDataWithKey(const QString& key) const
{
    // An unknown key gives an undefined value.
    return extraDataDictionary.value(key);
}
