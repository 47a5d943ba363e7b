#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// The photo section's arguments carried by a server menu item.
class ZRRarUzudOvoItemArguments : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString actionCategory MEMBER actionCategory)
    Q_PROPERTY(QString activitySubject MEMBER activitySubject)
public:
    QString actionCategory;
    QString activitySubject;

    bool operator==(const ZRRarUzudOvoItemArguments&) const = default;
};
