/*
 * Carries the picture as raw bytes in a QByteArray; the record itself neither encodes them nor
 * checks their size or format.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QByteArray>

// The bytes of a new head portrait.
class ZRModifyHeadProtraitInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QByteArray avatarImageData MEMBER avatarImageData)
public:
    explicit ZRModifyHeadProtraitInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QByteArray avatarImageData;
};
