/*
 * Holds the texts and the recommendation number of one list item as Qt properties, compared member
 * by member.
 */
#pragma once

#include "platform/Record.h"

#include <QString>

// One item of a travel content list.
class QNTravel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString travel_id MEMBER travel_id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(int is_recommend MEMBER is_recommend)
public:
    QString travel_id;
    QString title;
    QString subtitle;
    QString pic_url;
    QString tag;
    // Needs its initialiser, as a plain int would otherwise start indeterminate; the texts start
    // as null strings.
    int is_recommend = 0;
    bool operator==(const QNTravel&) const = default;
};
