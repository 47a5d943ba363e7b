/*
 * Carries the arguments of a play request, of which only vizoId is required. No key map is
 * declared here, so the macro uses the inherited one. validate first defaults apiversion, then
 * lets the base check vizoId and fill the null texts, after which argumentFields can list the
 * whole record.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>
#include <QVariant>

// Arguments of the play request of a camera.
class VRTInterfaceArgumentsPanvizorPlay : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString vizoId MEMBER vizoId)
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    Q_PROPERTY(QString actionId MEMBER actionId)
    Q_PROPERTY(int reqFlag MEMBER reqFlag)
    Q_PROPERTY(QString puidAndChannelno MEMBER puidAndChannelno)
    Q_PROPERTY(QString areaCode MEMBER areaCode)
    Q_PROPERTY(QString timestampId MEMBER timestampId)
    Q_PROPERTY(int streamingType MEMBER streamingType)
    Q_PROPERTY(int plid MEMBER plid)
    Q_PROPERTY(QString imsi MEMBER imsi)
    Q_PROPERTY(QString imei MEMBER imei)
    Q_PROPERTY(QString phoneNum MEMBER phoneNum)
    Q_PROPERTY(QString userProvinceId MEMBER userProvinceId)
    Q_PROPERTY(QString userCityId MEMBER userCityId)
    Q_PROPERTY(int deviceType MEMBER deviceType)
    Q_PROPERTY(bool loginFlag MEMBER loginFlag)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString patzlag MEMBER patzlag)
    Q_PROPERTY(int netType MEMBER netType)
    Q_PROPERTY(QString yPlayer MEMBER yPlayer)
    Q_PROPERTY(QVariant apiversion MEMBER apiversion)
    VRT_INTERFACE_ARGUMENTS
public:
    QString vizoId;
    QString typeCode;
    QString actionId;
    // An int has no unset state, so reqFlag, like the other int members, is listed as 0 when the
    // caller leaves it alone.
    int reqFlag = 0;
    QString puidAndChannelno;
    QString areaCode;
    QString timestampId;
    int streamingType = 0;
    int plid = 0;
    QString imsi;
    QString imei;
    QString phoneNum;
    QString userProvinceId;
    QString userCityId;
    int deviceType = 0;
    // Listed as 1 or 0, not as true or false.
    bool loginFlag = false;
    QString userId;
    QString patzlag;
    int netType = 0;
    QString yPlayer;
    // A variant, so that validate can see whether the caller set it: 2 stays 2, unset becomes 0.
    QVariant apiversion;

    QList<RequiredArgument> requiredArguments() const override;
    // Sets apiversion to 0 when it has no value, then checks.
    bool validate(platform::Error* error) override;
    bool operator==(const VRTInterfaceArgumentsPanvizorPlay&) const = default;
};
