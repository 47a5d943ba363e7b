#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QImage>

// One image to upload; the engine encodes it as JPEG. Never sent as fields.
class ZRUploadImageInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QImage image MEMBER image)
public:
    explicit ZRUploadImageInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QImage image;
};
