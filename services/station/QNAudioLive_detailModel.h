#pragma once

#include "services/station/QNAudioProgramListModel.h"
#include "services/station/QNJsonText.h"

#include <QJsonObject>
#include <QList>

// A live radio channel in detail ("data" of "audio/live_detail"): the channel, its coupon and
// its programmes of the day in the station's order. Fields keep what the answer held (absent
// apart from JSON null); program_id is never read from an answer.
class QNAudioLive_detailModel {
public:
    QNAudioLive_detailModel() = default;
    explicit QNAudioLive_detailModel(const QJsonObject& dataDic);

    QNJsonText channel_id;
    QNJsonText channel_name;
    QNJsonText channel_code;
    QNJsonText channel_type;
    QNJsonText live;
    QNJsonText pic;
    QNJsonText program_id;
    QNJsonText program_name;
    QNJsonText coupon_id;
    QNJsonText coupon_name;
    QNJsonText coupon_pic;
    QNJsonText coupon_validity;
    QList<QNAudioProgramListModel> program_list;

    // The listener count; "0" when the answer had none or a JSON null.
    QString plays() const { return m_plays.hasValue() ? m_plays.text() : QStringLiteral("0"); }
    void setPlays(const QNJsonText& plays) { m_plays = plays; }

private:
    QNJsonText m_plays;
};
