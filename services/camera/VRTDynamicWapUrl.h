/*
 * Holds one named address as four texts; a renamed member needs its Q_PROPERTY line and its key
 * map entry changed with it.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>

// A web address the camera service names by key.
class VRTDynamicWapUrl : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString dynamicWapUrlId MEMBER dynamicWapUrlId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString url MEMBER url)
public:
    QString dynamicWapUrlId;
    QString name;
    QString key;
    QString url;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // QString treats a null text as equal to an empty one, so unset and empty members compare
    // equal.
    bool operator==(const VRTDynamicWapUrl&) const = default;
};
