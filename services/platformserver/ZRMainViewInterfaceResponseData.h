/*
 * Holds the outer layer of an answer, with its payload still undecoded. One envelope can thus
 * carry different payloads, and the engine that opens it chooses the record to build.
 */
#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The weather and splash answers' envelope: "responseCode" (0 is success), "msgDetailInfo", "data".
class ZRMainViewInterfaceResponseData : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QVariant resultCode MEMBER resultCode)
    Q_PROPERTY(QString resultDescription MEMBER resultDescription)
    Q_PROPERTY(QString timestamp MEMBER timestamp)
    Q_PROPERTY(QJsonValue resultObject MEMBER resultObject)
public:
    QVariant resultCode;
    QString resultDescription;
    QString timestamp;
    // May be an object, an array or no value at all, so check its type before reading it.
    QJsonValue resultObject;

    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRMainViewInterfaceResponseData&) const = default;
};
