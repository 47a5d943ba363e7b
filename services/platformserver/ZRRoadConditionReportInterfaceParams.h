/*
 * Carries a new report as Qt properties, four texts and the pictures. userID serves twice, as a
 * JSON field and as the whole signing text, so it has to be set before the request is signed.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// Reports (exposes) a new road condition.
class ZRRoadConditionReportInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString userID MEMBER userID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QVariant picturesURLStrings MEMBER picturesURLStrings)
public:
    explicit ZRRoadConditionReportInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString userID;
    QString title;
    QString detail;
    QString status;
    // A QVariant, so the compiler does not check what is put in; unset, it is invalid rather than
    // an empty list.
    QVariant picturesURLStrings;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
