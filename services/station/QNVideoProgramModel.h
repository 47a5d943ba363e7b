#pragma once

#include <QJsonObject>
#include <QString>

// One programme of a live channel inside a detail record, made from a "program_list" entry:
// its time, its name as title, and whether it is on air ("status" of integer value 1).
class QNVideoProgramModel {
public:
    QNVideoProgramModel() = default;
    explicit QNVideoProgramModel(const QJsonObject& dataDic);

    QString time;
    QString title;
    bool isPlaying = false;
};
