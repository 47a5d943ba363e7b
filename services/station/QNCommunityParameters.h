/*
 * Adds the fields of the community requests to the user fields of QNBaseParameters. One class
 * serves several requests, so a caller sets just the fields its request needs. formFields stays in
 * the base and reaches these properties through the override that QN_STATION_PARAMETERS adds.
 */
#pragma once

#include "services/station/QNBaseParameters.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Form fields of the community report requests.
class QNCommunityParameters : public QNBaseParameters {
    // Gives the class its own staticMetaObject; without it the override would return the base's,
    // which lacks the properties below.
    Q_GADGET
    Q_PROPERTY(QString column_id MEMBER column_id)
    Q_PROPERTY(QVariant count MEMBER count)
    Q_PROPERTY(QVariant start MEMBER start)
    Q_PROPERTY(QString community_id MEMBER community_id)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QList<QByteArray> images MEMBER images)
    Q_PROPERTY(QString comment_id MEMBER comment_id)
    Q_PROPERTY(QString report_reason MEMBER report_reason)
    Q_PROPERTY(QStringList gps MEMBER gps)
    Q_PROPERTY(QVariant since_id MEMBER since_id)
    Q_PROPERTY(QVariant max_id MEMBER max_id)
    QN_STATION_PARAMETERS
public:
    QString column_id;
    QVariant count;
    QVariant start;
    QString community_id;
    QVariant type;
    QString content;
    QList<QByteArray> images;
    QString comment_id;
    QString report_reason;
    QStringList gps;
    QVariant since_id;
    QVariant max_id;
    bool operator==(const QNCommunityParameters&) const = default;
};
