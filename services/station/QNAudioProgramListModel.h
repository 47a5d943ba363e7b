#pragma once

#include "services/station/QNJsonText.h"

#include <QJsonObject>

// One programme of a live radio channel's day: its name, its start time as the station writes
// it, and whether it is on air ("1").
class QNAudioProgramListModel {
public:
    QNAudioProgramListModel() = default;
    explicit QNAudioProgramListModel(const QJsonObject& dataDic);

    QNJsonText name;
    QNJsonText time;
    QNJsonText status;

    bool operator==(const QNAudioProgramListModel&) const = default;
};
