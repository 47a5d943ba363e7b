#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QByteArrayList>

// Several images to upload, each the complete bytes of a JPEG file, in upload order. Never
// sent as fields.
class ZRUploadMultiImagesInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QByteArrayList imagesData MEMBER imagesData)
public:
    explicit ZRUploadMultiImagesInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QByteArrayList imagesData;
};
