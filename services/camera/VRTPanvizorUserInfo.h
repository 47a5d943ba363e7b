/*
 * Holds a user's phone number, password, nickname, avatar address and city as properties that can
 * be read and set by name.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>

// A user of the camera service. The password never enters an archive.
class VRTPanvizorUserInfo : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNumber MEMBER telephoneNumber)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString nickName MEMBER nickName)
    Q_PROPERTY(QString avatarURLString MEMBER avatarURLString)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString cityName MEMBER cityName)
public:
    QString telephoneNumber;
    QString password;
    QString nickName;
    QString avatarURLString;
    QString cityCode;
    QString cityName;

    static platform::KeyMap archiveKeysByPropertyKey();
    // Compares the password as well, so a user read back from an archive is unequal to one that
    // still has it.
    bool operator==(const VRTPanvizorUserInfo&) const = default;
};
