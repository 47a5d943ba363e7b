/*
 * Carries the paging values of one request as Qt properties, while the two overrides supply its
 * JSON key names and the text that goes into its signature.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A page of the recommended news.
class ZRRecommendedNewsParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString firstVisitTime MEMBER firstVisitTime)
    Q_PROPERTY(QVariant pageSize MEMBER pageSize)
public:
    explicit ZRRecommendedNewsParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // An unset QVariant is invalid, so a missing page number stays distinct from page 0.
    QVariant pageNumber;
    QString firstVisitTime;
    QVariant pageSize;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
