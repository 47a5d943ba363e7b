/*
 * Carries the fields of one comment-page request as Qt properties, readable by name. Each is a
 * QVariant that starts out invalid, so an unset field can be told from zero or an empty text.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// A page of the comments of a road condition.
class ZRRoadConditionCommentListInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant info_id MEMBER info_id)
    Q_PROPERTY(QVariant status MEMBER status)
    Q_PROPERTY(QVariant page_no MEMBER page_no)
    Q_PROPERTY(QVariant page_size MEMBER page_size)
public:
    explicit ZRRoadConditionCommentListInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QVariant type;
    QVariant info_id;
    QVariant status;
    QVariant page_no;
    QVariant page_size;

    // Paging has no part in this text, so it is the same for page_no 1 and page_no 2.
    QString businessStringForInterfaceSign() const override;
};
