/*
 * Holds what the update check tells about a version. The whole answer object is read into this
 * record, since its fields stand beside the answer's "status".
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// A newer version as the update check reports it.
class ZRCheckUpdateInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString downloadURL MEMBER downloadURL)
    Q_PROPERTY(QString updateDescription MEMBER updateDescription)
    Q_PROPERTY(QString versionName MEMBER versionName)
public:
    QString downloadURL;
    QString updateDescription;
    QString versionName;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRCheckUpdateInfo&) const = default;
};
