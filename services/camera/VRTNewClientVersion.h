/*
 * Pairs what the service says about an offered version with the short version of the running
 * application, so both can be compared in one record. The constructor sets the local one.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>

// A client version the camera service offers. appShowVersionCode is this application's short
// version when the record is made.
class VRTNewClientVersion : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString versionId MEMBER versionId)
    Q_PROPERTY(QString downLoadUrl MEMBER downLoadUrl)
    Q_PROPERTY(QString fileSize MEMBER fileSize)
    Q_PROPERTY(QString osType MEMBER osType)
    Q_PROPERTY(QString updateDesc MEMBER updateDesc)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString serviceVersion MEMBER serviceVersion)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString needUpdate MEMBER needUpdate)
    Q_PROPERTY(QString appShowVersionCode MEMBER appShowVersionCode)
public:
    VRTNewClientVersion();

    QString versionId;
    QString downLoadUrl;
    QString fileSize;
    QString osType;
    QString updateDesc;
    QString name;
    QString serviceVersion;
    // Like needUpdate, a text and not a Boolean, so test its content.
    QString status;
    QString needUpdate;
    // Also a writable property, so a value assigned by name replaces the one from the constructor.
    QString appShowVersionCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTNewClientVersion&) const = default;
};
