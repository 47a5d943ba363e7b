/*
 * Registers the queried-car record and fills it from the "keyList" array of an answer, whose
 * entries are name and value pairs. The entry's keyName picks the field that receives its
 * keyValue.
 */
#include "services/platformserver/ZRQueriesCarInfo.h"

#include "platform/RecordRegistry.h"

#include <QJsonArray>
#include <QJsonObject>

CITYMEDIA_REGISTER_RECORD(ZRQueriesCarInfo)

bool ZRQueriesCarInfo::setJSONValue(ZRQueriesCarInfo& car, const QString& key, const QJsonValue& value)
{
    // False leaves the record untouched for other keys.
    if (key != QLatin1String("keyList"))
        return false;
    // Strings are taken as they are and numbers become text, so 2 gives "2"; a missing or other
    // value gives a null string.
    const auto text = [](const QJsonObject& entry, const char* name) {
        const QJsonValue v = entry.value(QLatin1String(name));
        return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
    };
    for (const QJsonValue& element : value.toArray()) {
        const QJsonObject entry = element.toObject();
        const QString name = text(entry, "keyName");
        if (name == QLatin1String("violCarNo"))
            car.carNO = text(entry, "keyValue");
        else if (name == QLatin1String("violCarType"))
            car.carType = text(entry, "keyValue");
        else if (name == QLatin1String("violCarLastCodes"))
            car.violCarLastCodes = text(entry, "keyValue");
        // Set from each entry whatever its keyName, so the last entry's values remain.
        car.cityCode = text(entry, "cityCode");
        car.cityName = text(entry, "cityName");
        car.isPrivate = text(entry, "isPrivate");
    }
    return true;
}
