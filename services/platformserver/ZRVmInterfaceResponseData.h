#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The user-service answer envelope: "result_code" (0 is success), "result_desc", "data" and the
// server's "timestamp".
class ZRVmInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QVariant result_code MEMBER result_code)
    Q_PROPERTY(QString result_desc MEMBER result_desc)
    Q_PROPERTY(QJsonValue data MEMBER data)
    Q_PROPERTY(QString timestamp MEMBER timestamp)
public:
    QVariant result_code;
    QString result_desc;
    QJsonValue data;
    QString timestamp;

    bool operator==(const ZRVmInterfaceResponseData&) const = default;
};
