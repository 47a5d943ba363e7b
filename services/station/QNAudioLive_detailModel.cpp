/*
 * Fills a channel's detail from one JSON object, field by field, then builds its programme list in
 * the order of the array. A missing or mistyped "program_list" leaves that list empty.
 */
#include "services/station/QNAudioLive_detailModel.h"

#include <QJsonArray>

QNAudioLive_detailModel::QNAudioLive_detailModel(const QJsonObject& dataDic)
{
    // Holds dataDic by reference, which is fine as the helper does not outlive the constructor.
    auto read = [&dataDic](const char* key) { return QNJsonText::read(dataDic, QLatin1String(key)); };
    channel_id = read("channel_id");
    channel_name = read("channel_name");
    channel_code = read("channel_code");
    channel_type = read("channel_type");
    live = read("live");
    pic = read("pic");
    program_name = read("program_name");
    // Kept raw, so that plays() can tell a missing count from a sent one and answer "0" for it.
    m_plays = read("plays");
    coupon_id = read("coupon_id");
    coupon_name = read("coupon_name");
    coupon_pic = read("coupon_pic");
    coupon_validity = read("coupon_validity");
    // Elements that are no objects hold no programme.
    for (const QJsonValue& programme : dataDic.value(QLatin1String("program_list")).toArray()) {
        if (programme.isObject())
            program_list.append(QNAudioProgramListModel(programme.toObject()));
    }
}
