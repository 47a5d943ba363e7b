#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// One image stored by the upload service: its path (or address) and its thumbnail's.
class ZRUploadImageReturnInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(QString thumbnailFilePath MEMBER thumbnailFilePath)
public:
    QString filePath;
    QString thumbnailFilePath;

    bool operator==(const ZRUploadImageReturnInfo&) const = default;
};
