#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One row of a short-video group list: an entry of "video_list" in the data of
// "video/short_list".
class QNVidelShort_listModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString video_id MEMBER video_id)
    Q_PROPERTY(QString video_name MEMBER video_name)
    Q_PROPERTY(QString play_times MEMBER play_times)
    Q_PROPERTY(QString praise_times MEMBER praise_times)
    Q_PROPERTY(QString comment_times MEMBER comment_times)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString play_url MEMBER play_url)
public:
    QNVidelShort_listModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVidelShort_listModel(const QJsonObject& dataDic);

    QString video_id;
    QString video_name;
    QString play_times;
    QString praise_times;
    QString comment_times;
    QString pic_url;
    QString play_url;
};
