#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRCarWZInfo.h"

#include <QJsonValue>
#include <QList>
#include <QVariant>

// A car whose traffic violations the user queries: registered on the platform or typed into
// the query form, with the violations of its last query (none until a query set them).
class ZRQueriesCarInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString isPrivate MEMBER isPrivate)
    Q_PROPERTY(QString keyValueId MEMBER keyValueId)
    Q_PROPERTY(QString keyName MEMBER keyName)
    Q_PROPERTY(QString keyText MEMBER keyText)
    Q_PROPERTY(QString keyDesc MEMBER keyDesc)
    Q_PROPERTY(QString carNO MEMBER carNO)
    Q_PROPERTY(QString carType MEMBER carType)
    Q_PROPERTY(QString violCarLastCodes MEMBER violCarLastCodes)
    Q_PROPERTY(QString itemId MEMBER itemId)
    Q_PROPERTY(QString keyGroupId MEMBER keyGroupId)
    Q_PROPERTY(QVariant keyList MEMBER keyList)
    Q_PROPERTY(QString isPrimaryChk MEMBER isPrimaryChk)
    Q_PROPERTY(QString isPrivateChk MEMBER isPrivateChk)
    Q_PROPERTY(QList<ZRCarWZInfo> carWZInfoList MEMBER carWZInfoList)
public:
    QString cityCode;
    QString cityName;
    QString isPrivate;
    QString keyValueId;
    QString keyName;
    QString keyText;
    QString keyDesc;
    QString carNO;
    QString carType;
    QString violCarLastCodes;
    QString itemId;
    QString keyGroupId;
    QVariant keyList; // never stored: "keyList" of the answer fills the fields above
    QString isPrimaryChk;
    QString isPrivateChk;
    QList<ZRCarWZInfo> carWZInfoList;
    // Whether a query has set carWZInfoList in this run (an empty list is then "no violations").
    bool hasCarWZInfoList = false;

    void setCarWZInfoList(const QList<ZRCarWZInfo>& list)
    {
        carWZInfoList = list;
        hasCarWZInfoList = true;
    }

    // Key-value hook of the mapper: reads "keyList" into the plate, type and frame fields.
    static bool setJSONValue(ZRQueriesCarInfo& car, const QString& key, const QJsonValue& value);

    bool operator==(const ZRQueriesCarInfo&) const = default;
};
