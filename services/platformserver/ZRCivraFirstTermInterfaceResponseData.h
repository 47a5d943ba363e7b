#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QString>
#include <QVariant>

// The service-type answer envelope: "status" (0 is success) and "desc", the server's message.
class ZRCivraFirstTermInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QVariant status MEMBER status)
public:
    QString desc;
    QVariant status;

    bool operator==(const ZRCivraFirstTermInterfaceResponseData&) const = default;
};
