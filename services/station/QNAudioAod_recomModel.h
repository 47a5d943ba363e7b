#pragma once

#include "services/station/QNAudioBaseModel.h"

#include <QJsonObject>
#include <QString>

// A recommended programme of an audio home group (an entry of a "vod_list" of "audio/vod_recom"),
// read by hand: a missing key or a JSON null leaves a text empty, a number becomes its text.
class QNAudioAod_recomModel : public QNAudioBaseModel {
public:
    QNAudioAod_recomModel() = default;
    explicit QNAudioAod_recomModel(const QJsonObject& dataDic);

    QString vod_id;
    QString vod_name;
    QString vod_url;
};
