#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The answer envelope of the violation query: "status" (0 is success), "MSG", the violation
// records "CarWZInfo" and their number "CarWZInfoCount".
class ZRViolationQueriesAPeriodRespondData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QVariant resultCode MEMBER resultCode)
    Q_PROPERTY(QString resultDescription MEMBER resultDescription)
    Q_PROPERTY(QJsonValue resultObject MEMBER resultObject)
    Q_PROPERTY(QString carWZInfoCount MEMBER carWZInfoCount)
public:
    QVariant resultCode;
    QString resultDescription;
    QJsonValue resultObject;
    QString carWZInfoCount;

    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRViolationQueriesAPeriodRespondData&) const = default;
};
