/*
 * Holds one city as plain text fields, flags and order numbers included. The chosen city is kept
 * as such a record in ZRAppData, where its code goes into request fields and its code and name
 * decide whether an answer still belongs to the chosen city.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

// One city of the city list.
class ZRCityInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString isBuilding MEMBER isBuilding)
    Q_PROPERTY(QString sortOrder MEMBER sortOrder)
    Q_PROPERTY(QString cityServerUrl MEMBER cityServerUrl)
    Q_PROPERTY(QString extraInfo MEMBER extraInfo)
    Q_PROPERTY(QString cityQuanPin MEMBER cityQuanPin)
    Q_PROPERTY(QString cityOrder MEMBER cityOrder)
    Q_PROPERTY(QString cityJianPin MEMBER cityJianPin)
    Q_PROPERTY(QString cityStyle MEMBER cityStyle)
public:
    QString cityCode;
    QString cityName;
    QString isBuilding;
    QString sortOrder;
    QString cityServerUrl;
    QString extraInfo;
    QString cityQuanPin;
    QString cityOrder;
    QString cityJianPin;
    QString cityStyle;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRCityInfo&) const = default;
};
