#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One programme of a group list: an entry of "video_list" in the data of "video/play_list".
// The three counts are whole numbers: a number, or the leading whole number of a text ("12"
// and "12 次" give 12); anything else gives 0.
class QNVideo : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString video_id MEMBER video_id)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString videoName MEMBER videoName)
    Q_PROPERTY(QString timeLength MEMBER timeLength)
    Q_PROPERTY(int playCount MEMBER playCount)
    Q_PROPERTY(int audio_zan_num MEMBER audio_zan_num)
    Q_PROPERTY(int comment_num MEMBER comment_num)
public:
    QNVideo() = default;
    explicit QNVideo(const QJsonObject& dataDic);
    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();

    QString video_id;
    QString pic_url;
    QString videoName;
    QString timeLength;
    qint32 playCount = 0;
    qint32 audio_zan_num = 0;
    qint32 comment_num = 0;

    // Never read from an answer.
    QString tvStation;
    QString desc;
    bool isPraise = false;
};
