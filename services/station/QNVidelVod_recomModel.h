#pragma once

#include "services/station/QNVideoBaseModel.h"

#include <QJsonObject>
#include <QString>

// One on-demand programme of the video home: an entry of a "vod_list" of "vod_group" in the
// data of "video/vod_recom".
class QNVidelVod_recomModel : public QNVideoBaseModel {
    Q_GADGET
    Q_PROPERTY(QString vod_id MEMBER vod_id)
    Q_PROPERTY(QString vod_name MEMBER vod_name)
    Q_PROPERTY(QString vod_url MEMBER vod_url)
public:
    QNVidelVod_recomModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVidelVod_recomModel(const QJsonObject& dataDic);

    QString vod_id;
    QString vod_name;
    QString vod_url;
};
