#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The "responseCode" answer envelope: "responseCode" (0 is success), "msgInfo", "msgDetailInfo"
// (the description of a failure) and "data".
class ZRCivraSecondTermInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QString msgDetailInfo MEMBER msgDetailInfo)
    Q_PROPERTY(QString msgInfo MEMBER msgInfo)
    Q_PROPERTY(QVariant responseCode MEMBER responseCode)
    Q_PROPERTY(QJsonValue data MEMBER data)
public:
    static inline const QString MissingResponseCodeDescription =
        QStringLiteral("平台返回接口格式错误，不包含responseCode字段");

    QString msgDetailInfo;
    QString msgInfo;
    QVariant responseCode;
    QJsonValue data;

    bool operator==(const ZRCivraSecondTermInterfaceResponseData&) const = default;
};
