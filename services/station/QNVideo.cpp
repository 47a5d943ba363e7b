/*
 * Reads a programme of a group list through the record mapper, guided by two tables: one renames
 * five answer keys, the other turns three counts into whole numbers.
 */
#include "services/station/QNVideo.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"
#include "services/station/QNJsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>

CITYMEDIA_REGISTER_RECORD(QNVideo)

QNVideo::QNVideo(const QJsonObject& dataDic)
    : QNVideo(platform::RecordMapper::fromJson<QNVideo>(dataDic))
{
}

platform::KeyMap QNVideo::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("videoName"), QStringLiteral("video_name")},
            {QStringLiteral("timeLength"), QStringLiteral("play_duration")},
            {QStringLiteral("playCount"), QStringLiteral("play_times")},
            {QStringLiteral("audio_zan_num"), QStringLiteral("praise_times")},
            {QStringLiteral("comment_num"), QStringLiteral("comment_times")}};
}

platform::TransformerMap QNVideo::JSONTransformers()
{
    platform::ValueTransformer count;
    count.fromJson = [](const QJsonValue& value) {
        constexpr double low = std::numeric_limits<qint32>::min();
        constexpr double high = std::numeric_limits<qint32>::max();
        double n = 0;
        // The fraction is cut toward zero, so 12.9 gives 12; a bool, null or object leaves n at 0.
        if (value.isDouble() && std::isfinite(value.toDouble()))
            n = std::trunc(value.toDouble());
        else if (value.isString())
            n = double(QNJsonText(value.toString()).integerValue());
        // Clamping must precede the cast, since converting a double outside the qint32 range is
        // undefined; 3000000000 gives 2147483647.
        return QVariant::fromValue(qint32(std::clamp(n, low, high)));
    };
    // Keyed by property name, as the map above is.
    return {{QStringLiteral("playCount"), count},
            {QStringLiteral("audio_zan_num"), count},
            {QStringLiteral("comment_num"), count}};
}
