#pragma once

#include "platform/Record.h"

#include <QString>
#include <QVariant>

// One comment on a station item (an element of an answer's "commList"). "status" "0" means the
// current user praised it.
class QNComment : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString comment_id MEMBER comment_id)
    Q_PROPERTY(QVariant comment_zan_num MEMBER comment_zan_num)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString user_name MEMBER user_name)
public:
    QString comment_id;
    QVariant comment_zan_num;
    QString content;
    QString create_time;
    QString pic_url;
    QString status;
    QString user_name;

    // Only the text "0" marks a comment the user praised; a missing status does not.
    bool isPraised() const { return status == QLatin1String("0"); }

    bool operator==(const QNComment&) const = default;
};
