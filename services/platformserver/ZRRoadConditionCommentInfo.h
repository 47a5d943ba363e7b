/*
 * Holds one comment as a plain value whose fields Qt's meta-object system can read and write by
 * name. The QVariant fields take a number or a text, while the count and the times stay unparsed
 * text.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One comment on a road-condition report.
class ZRRoadConditionCommentInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QVariant user_id MEMBER user_id)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QVariant info_id MEMBER info_id)
    Q_PROPERTY(QString praise_count MEMBER praise_count)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString audit_time MEMBER audit_time)
public:
    QVariant id;
    QVariant user_id;
    QString mobile;
    QString title;
    QVariant type;
    QString content;
    QVariant info_id;
    QString praise_count;
    QString create_time;
    QString audit_time;

    // Compares the base part as well as every field, so two copies of one comment differ once
    // praise_count changes.
    bool operator==(const ZRRoadConditionCommentInfo&) const = default;
};
