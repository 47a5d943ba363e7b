#pragma once

#include "features/photos/ZRRarUzudOvoPhotoInfoStoreArchive.h"
#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

#include <QList>
#include <optional>

// The photo section's state as the application cache keeps it (under "ZRRarUzudOvoAppData"):
// the recent feed's photos and the hot grid's store, when there is one.
class ZRRarUzudOvoAppDataArchive : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QList<ZRRarUzudOvoPhotoInfo> recentPhotosArray MEMBER recentPhotosArray)
    Q_PROPERTY(std::optional<ZRRarUzudOvoPhotoInfoStoreArchive> hotPhotosInfoStore MEMBER hotPhotosInfoStore)
public:
    QList<ZRRarUzudOvoPhotoInfo> recentPhotosArray;
    std::optional<ZRRarUzudOvoPhotoInfoStoreArchive> hotPhotosInfoStore;

    bool operator==(const ZRRarUzudOvoAppDataArchive&) const = default;
};
