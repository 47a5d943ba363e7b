#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// A newer version with its download size and whether the update is needed (texts as sent).
class ZRVersionUpdateInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString downloadURL MEMBER downloadURL)
    Q_PROPERTY(QString fileSize MEMBER fileSize)
    Q_PROPERTY(QString needUpdate MEMBER needUpdate)
    Q_PROPERTY(QString updateDesc MEMBER updateDesc)
public:
    QString downloadURL;
    QString fileSize;
    QString needUpdate;
    QString updateDesc;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRVersionUpdateInfo&) const = default;
};
