/*
 * Maps a city's properties to their JSON and archive keys, and matches a city against typed search
 * text.
 */
#include "services/camera/VRTCityInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTCityInfo)

platform::KeyMap VRTCityInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("alertMessage"), QStringLiteral("alter_msg")},
        {QStringLiteral("pinYin"), QStringLiteral("cityQuanPin")},
        {QStringLiteral("jianPin"), QStringLiteral("cityJianPin")},
        {QStringLiteral("code"), QStringLiteral("city_code")},
        {QStringLiteral("name"), QStringLiteral("city_name")},
        {QStringLiteral("order"), QStringLiteral("city_order")},
        {QStringLiteral("style"), QStringLiteral("city_style")},
        {QStringLiteral("isBuild"), QStringLiteral("is_build")},
        {QStringLiteral("serverUrl"), QStringLiteral("server_url")},
        {QStringLiteral("vizoNumber"), QStringLiteral("vizo_nums")},
    };
}

// vizoNumber is archived under the same key that it has in JSON.
platform::KeyMap VRTCityInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("vizoNumber"), QStringLiteral("vizo_nums")}};
}

bool VRTCityInfo::satifiedWithSearchKey(const QString& searchKey) const
{
    QString key = searchKey.trimmed();
    // Trimming takes blanks off the ends only, so the inner ones go here: "bei jing" becomes
    // "beijing", which can match pinYin.
    key.remove(QChar(0x2006));
    key.remove(QLatin1Char(' '));
    // QString::contains finds an empty text in every string, so without this exit a blank search
    // would match all cities.
    if (key.isEmpty())
        return false;
    return name.contains(key, Qt::CaseInsensitive) || pinYin.contains(key, Qt::CaseInsensitive)
        || jianPin.contains(key, Qt::CaseInsensitive);
}
