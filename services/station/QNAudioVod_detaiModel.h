#pragma once

#include "services/station/QNAudioVod_detaiChildModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

// One recorded programme in full ("data" of "audio/vod_detail"), read by hand: a missing key or a
// JSON null leaves a text empty, a number becomes its text; the episodes in the answer's order
// (what is no object holds none; no list, no episodes). Besides the answer it carries the view
// state the detail cells keep between layouts. The detail page and its cell share one record.
class QNAudioVod_detaiModel {
public:
    QNAudioVod_detaiModel() = default;
    explicit QNAudioVod_detaiModel(const QJsonObject& dataDic);

    // "2" a series played from audios; anything else a single recording played from vod.
    bool isSeries() const;
    // The episodes of a series, or the single recording, as (title, stream address) pairs in
    // play order; a series without episodes plays nothing.
    QList<std::pair<QString, QString>> playList() const;

    QString audio_id;
    QString audio_name;
    QString audio_type;
    QString audio_desp;
    QString audio_time;
    QString vod;
    QString pic;
    QString plays;
    QString likes;
    QString comments;
    QString coupon_id;
    QString coupon_name;
    QString coupon_pic;
    QString coupon_validity;
    QList<QNAudioVod_detaiChildModel> audios;

    // The cell's view: 0 details ("详情"), 1 episodes ("选集").
    int type = 0;
    // The chosen ten-episode segment, from 0.
    int segment = 0;
    // The current episode, from 1 (0: none chosen).
    int ji = 0;
    bool isPraise = false;
    // The description of the group the detail was opened from.
    QString group_desp;

    bool operator==(const QNAudioVod_detaiModel&) const = default;
};
