/*
 * Carries a new comment and its author's fields as Qt properties, with type and info_id as
 * QVariant and the rest as text.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// A comment on a road condition.
class ZRRoadConditionPublishCommentInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant info_id MEMBER info_id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString user_id MEMBER user_id)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString status MEMBER status)
public:
    explicit ZRRoadConditionPublishCommentInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QVariant type;
    QVariant info_id;
    QString title;
    QString content;
    // Part of the signing text: left unset it is a null QString and is written "(null)", while an
    // empty but non-null text is written as nothing.
    QString user_id;
    QString mobile;
    QString status;

    QString businessStringForInterfaceSign() const override;
};
