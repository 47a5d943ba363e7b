#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One episode of a programme on demand: an entry of "videos" of "video/vod_detail".
class QNVideoPlayModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString seq MEMBER seq)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString video_time MEMBER video_time)
    Q_PROPERTY(QString vod MEMBER vod)
public:
    QNVideoPlayModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVideoPlayModel(const QJsonObject& dataDic);

    QString seq;
    QString name;
    QString video_time;
    QString vod;

    // Set by the pages, never read from an answer.
    int index = 0;
    // The episode playing.
    bool isPlaying = false;
};
