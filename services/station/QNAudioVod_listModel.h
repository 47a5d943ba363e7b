#pragma once

#include <QJsonObject>
#include <QString>

// One programme of a group's list (an entry of "audios" in "audio/vod_list"), read by hand: a
// missing key or a JSON null leaves a text empty, a number becomes its text; the id from "id".
class QNAudioVod_listModel {
public:
    QNAudioVod_listModel() = default;
    explicit QNAudioVod_listModel(const QJsonObject& dataDic);

    // The user praised the entry during this visit.
    bool isPraise = false;
    QString ID;
    QString name;
    QString times;
    QString plays;
    QString likes;
    QString comments;
    QString pic;

    bool operator==(const QNAudioVod_listModel&) const = default;
};
