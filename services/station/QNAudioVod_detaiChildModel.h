#pragma once

#include <QJsonObject>
#include <QString>

// One episode of a series ("audios" of "audio/vod_detail"): its label, title and stream address,
// read by hand; a missing key or a JSON null leaves the text empty, a number becomes its text.
class QNAudioVod_detaiChildModel {
public:
    QNAudioVod_detaiChildModel() = default;
    explicit QNAudioVod_detaiChildModel(const QJsonObject& dataDic);

    // Marks the episode that plays, for pages that keep that mark themselves.
    bool isPlaying = false;
    QString seq;
    QString name;
    QString vod;
    // A position mark for pages that keep one themselves.
    int index = 0;

    bool operator==(const QNAudioVod_detaiChildModel&) const = default;
};
