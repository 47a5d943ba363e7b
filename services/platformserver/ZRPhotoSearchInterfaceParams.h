#pragma once

#include "services/platformserver/ZRRarUzudOvoPhotoListInterfaceParams.h"

// A page of the photos found by a search text.
class ZRPhotoSearchInterfaceParams : public ZRRarUzudOvoPhotoListInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString key_word MEMBER key_word)
public:
    explicit ZRPhotoSearchInterfaceParams(QObject* parent = nullptr)
        : ZRRarUzudOvoPhotoListInterfaceParams(parent)
    {
    }

    QString key_word;
};
