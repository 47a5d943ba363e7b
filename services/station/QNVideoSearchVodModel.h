#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One hit of the video search: an entry of "videos" in the data of "video/search_vod"; the id
// comes from "id".
class QNVideoSearchVodModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString video_id MEMBER video_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString plays MEMBER plays)
    Q_PROPERTY(QString likes MEMBER likes)
    Q_PROPERTY(QString comments MEMBER comments)
    Q_PROPERTY(QString pic MEMBER pic)
public:
    QNVideoSearchVodModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVideoSearchVodModel(const QJsonObject& dataDic);
    static platform::KeyMap JSONKeyPathsByPropertyKey();

    QString video_id;
    QString name;
    QString time;
    QString plays;
    QString likes;
    QString comments;
    QString pic;

    // Set by the pages, never read from an answer.
    bool isPraise = false;
};
