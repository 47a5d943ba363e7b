/*
 * Describes a login by phone number, nickname, password and head image address, each reachable by
 * property name.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>

// A login of the camera service. The password never enters an archive.
class VRTLoginUserInfo : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QString userNick MEMBER userNick)
    Q_PROPERTY(QString loginPassword MEMBER loginPassword)
    Q_PROPERTY(QString loginHeadImageURL MEMBER loginHeadImageURL)
public:
    QString telephoneNum;
    QString userNick;
    QString loginPassword;
    QString loginHeadImageURL;

    static platform::KeyMap archiveKeysByPropertyKey();
    // Includes loginPassword, so a login restored from an archive differs from the original if
    // that one had a password.
    bool operator==(const VRTLoginUserInfo&) const = default;
};
