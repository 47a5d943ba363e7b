#pragma once

#include "platform/Record.h"
#include "services/station/QNVideoPlayModel.h"
#include "services/station/QNVideoProgramModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The detail of one programme on demand (the data of "video/vod_detail"), of a live channel
// or of an audio item, so that one detail cell and one player view show all three. The reader
// turns "video_time" (whole seconds) into "%02d:%02d:%02d" (hours, minutes of the hour,
// seconds; none, or no number, is 00:00:00) and makes the episodes of "videos", of which only
// the first plays.
class QNVideoDetailModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString video_id MEMBER video_id)
    Q_PROPERTY(QString video_name MEMBER video_name)
    Q_PROPERTY(QString video_type MEMBER video_type)
    Q_PROPERTY(QString video_desp MEMBER video_desp)
    Q_PROPERTY(QString vod MEMBER vod)
    Q_PROPERTY(QString pic MEMBER pic)
    Q_PROPERTY(QString plays MEMBER plays)
    Q_PROPERTY(QString likes MEMBER likes)
    Q_PROPERTY(QString comments MEMBER comments)
    Q_PROPERTY(QString coupon_id MEMBER coupon_id)
    Q_PROPERTY(QString coupon_name MEMBER coupon_name)
    Q_PROPERTY(QString coupon_pic MEMBER coupon_pic)
    Q_PROPERTY(QString coupon_validity MEMBER coupon_validity)
public:
    QNVideoDetailModel() = default;
    explicit QNVideoDetailModel(const QJsonObject& dataDic);
    static QStringList JSONKeysReadByHand() { return {QStringLiteral("video_time"), QStringLiteral("videos")}; }

    // "%02d:%02d:%02d" of whole seconds (a negative count reads as 0).
    static QString timeText(qint64 seconds);

    QString video_id;
    QString video_name;
    QString video_type; // "2": a series with episodes
    QString video_desp;
    QString video_time;
    QString vod;
    QString pic;
    QString channel_name;
    QString plays;
    QString likes;
    QString comments;
    QString coupon_id;
    QString coupon_name;
    QString coupon_pic;
    QString coupon_validity;
    QList<QNVideoProgramModel> programArray;
    QList<QNVideoPlayModel> playArray;

    // Set by the pages, never read from an answer.
    QString category;
    qint32 isHaveCoupon = 0;
    // The detail cell's layout: 0 a live channel's programmes, 1 its details, 2 an on-demand
    // item's details, 3 its episode picker.
    qint32 type = 0;
    int segment = 0;
    // The episode playing, from 1 (playArray[ji - 1]); 0 for none.
    int ji = 0;
    bool isPraise = false;
};
