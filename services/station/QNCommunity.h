/*
 * Holds one community report as gadget properties. A new field needs both a member and a
 * Q_PROPERTY line: without the latter, code working through the meta-object does not see it.
 */
#pragma once

#include "platform/Record.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// One community report.
class QNCommunity : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QVariant comment_num MEMBER comment_num)
    Q_PROPERTY(QString community_id MEMBER community_id)
    Q_PROPERTY(QString my_id MEMBER my_id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString date_publish MEMBER date_publish)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QStringList previews MEMBER previews)
    Q_PROPERTY(QString user_name MEMBER user_name)
    Q_PROPERTY(QString audit_status MEMBER audit_status)
public:
    QString category;
    // A variant can hold a number or a text, and an unset one can be told from a count of 0.
    QVariant comment_num;
    QString community_id;
    QString my_id;
    QString title;
    QString content;
    QString date_publish;
    QString pic_url;
    QStringList previews;
    QString user_name;
    QString audit_status;
    bool operator==(const QNCommunity&) const = default;
};
