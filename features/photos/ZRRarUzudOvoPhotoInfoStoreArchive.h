#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// What a photo list store keeps in an archive: its request parameters (by property name), its
// request path and its photos.
class ZRRarUzudOvoPhotoInfoStoreArchive : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariantMap interfaceParams MEMBER interfaceParams)
    Q_PROPERTY(QString interfaceURLString MEMBER interfaceURLString)
    Q_PROPERTY(QList<ZRRarUzudOvoPhotoInfo> photoInfos MEMBER photoInfos)
public:
    QVariantMap interfaceParams;
    QString interfaceURLString;
    QList<ZRRarUzudOvoPhotoInfo> photoInfos;

    bool operator==(const ZRRarUzudOvoPhotoInfoStoreArchive&) const = default;
};
