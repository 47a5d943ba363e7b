#pragma once

#include "services/station/QNJsonText.h"

#include <QJsonObject>

// A live radio channel of "audio/live_recom" ("data"."channels"), as the dials with their own
// player read it: nine fields kept as the answer held them.
class QNAudioLive_recomModel {
public:
    QNAudioLive_recomModel() = default;
    explicit QNAudioLive_recomModel(const QJsonObject& dataDic);

    QNJsonText channel_id;
    QNJsonText channel_name;
    QNJsonText channel_code;
    QNJsonText channel_type;
    QNJsonText live;
    QNJsonText pic;
    QNJsonText program_id;
    QNJsonText program_name;
    QNJsonText plays;
};
