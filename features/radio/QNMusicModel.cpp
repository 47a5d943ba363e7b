/*
 * Fills an item's text fields from a map, looking up each by its key.
 */
#include "features/radio/QNMusicModel.h"

QNMusicModel::QNMusicModel(const QVariantMap& dataDic)
{
    auto read = [&](const char* key) {
        const QVariant v = dataDic.value(QLatin1String(key));
        // A missing key and a null value both end as an empty string.
        return v.isNull() ? QString() : v.toString();
    };
    channel_id = read("channel_id");
    m_channel_name = read("channel_name");
    channel_code = read("channel_code");
    channel_type = read("channel_type");
    live = read("live");
    pic = read("pic");
    program_id = read("program_id");
    program_name = read("program_name");
    plays = read("plays");
}
