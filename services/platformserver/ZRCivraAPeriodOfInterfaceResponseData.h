#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The answer envelope of the menu and car requests: "responseCode" (0 is success), "msgInfo",
// "data".
class ZRCivraAPeriodOfInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QVariant resultCode MEMBER resultCode)
    Q_PROPERTY(QString resultDescription MEMBER resultDescription)
    Q_PROPERTY(QJsonValue resultObject MEMBER resultObject)
public:
    QVariant resultCode;
    QString resultDescription;
    QJsonValue resultObject;

    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRCivraAPeriodOfInterfaceResponseData&) const = default;
};
