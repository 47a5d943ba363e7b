#pragma once

#include "services/station/QNVideoBaseModel.h"

#include <QJsonObject>
#include <QString>

// One live channel of the video home: an entry of "channel_list" in the data of
// "video/broadcast_recom".
class QNVideoBroadcast_recomModel : public QNVideoBaseModel {
    Q_GADGET
    Q_PROPERTY(QString channel_id MEMBER channel_id)
    Q_PROPERTY(QString video_name MEMBER video_name)
    Q_PROPERTY(QString video_url MEMBER video_url)
    Q_PROPERTY(QString channel_name MEMBER channel_name)
public:
    QNVideoBroadcast_recomModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVideoBroadcast_recomModel(const QJsonObject& dataDic);

    QString channel_id;
    QString video_name;
    QString video_url;
    QString channel_name;

    // Set by the pages, never read from an answer.
    // The tile's corner badge; no answer sets it.
    bool isHaveCoupon = false;
};
