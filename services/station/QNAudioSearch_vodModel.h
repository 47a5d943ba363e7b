#pragma once

#include <QJsonObject>
#include <QString>

// One result of the audio search (an entry of "audios" in "audio/search_vod"), read by hand: a
// missing key or a JSON null leaves a text empty, a number becomes its text; the id from "id".
class QNAudioSearch_vodModel {
public:
    QNAudioSearch_vodModel() = default;
    explicit QNAudioSearch_vodModel(const QJsonObject& dataDic);

    QString ID;
    QString name;
    QString time;
    QString plays;
    QString likes;
    QString comments;
    QString pic;
    // The user praised the result during this visit.
    bool isPraise = false;

    bool operator==(const QNAudioSearch_vodModel&) const = default;
};
