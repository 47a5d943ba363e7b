/*
 * Holds the outer layer of an answer, with the result code and description apart from the data.
 * ZRAppNetworkEngine names this type when it takes the payload out of an answer.
 */
#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The platform's answer envelope: "result_code" (0 is success), "result_desc", "data".
class ZRAppInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QVariant resultCode MEMBER resultCode)
    Q_PROPERTY(QString resultDescription MEMBER resultDescription)
    Q_PROPERTY(QString timestamp MEMBER timestamp)
    Q_PROPERTY(QString responseCode MEMBER responseCode)
    Q_PROPERTY(QJsonValue resultObject MEMBER resultObject)
public:
    // A variant can hold the code as a number or as a text.
    QVariant resultCode;
    QString resultDescription;
    QString timestamp;
    QString responseCode;
    // Kept as raw JSON, because the type of the data differs from request to request.
    QJsonValue resultObject;

    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRAppInterfaceResponseData&) const = default;
};
