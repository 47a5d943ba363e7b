/*
 * Keeps a strategy's texts and a typed list of nested spot records, exposed as Qt properties.
 */
#pragma once

#include "platform/Record.h"
#include "services/station/QNSpot.h"

#include <QList>
#include <QString>

// One travel route strategy with its spots.
class QNStrategyDetail : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content_url MEMBER content_url)
    Q_PROPERTY(QList<QNSpot> spots MEMBER spots)
public:
    QString pic_url;
    QString title;
    QString content_url;
    QList<QNSpot> spots;
    // Compares the spots in order, so the same spots in another order are unequal.
    bool operator==(const QNStrategyDetail&) const = default;
};
