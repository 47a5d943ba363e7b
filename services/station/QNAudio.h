#pragma once

#include <QString>

// The older audio item of the earlier audio pages: a plain record filled by its pages.
class QNAudio {
public:
    QString category_id;
    QString pic_url;
    QString audioName;
    QString audioUrl;
    int sets_num = 0;
    int playCount = 0;
    int audio_zan_num = 0;
    int comment_num = 0;
    QString descText;
    QString channel_name;
    QString desc;
    bool isPraise = false;

    bool operator==(const QNAudio&) const = default;
};
