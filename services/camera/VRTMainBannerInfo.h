/*
 * Holds one banner as named properties, with separate image addresses for iOS and Android.
 * Numbers, codes and times that may come in different JSON types sit in QVariant, the rest in
 * QString. Two small accessors give a title and a picture address drawn from those fields.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>
#include <QVariant>

// A banner of the camera service's main page.
class VRTMainBannerInfo : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant bannerId MEMBER bannerId)
    Q_PROPERTY(QString bannerTitle MEMBER bannerTitle)
    Q_PROPERTY(QString bannerUrl MEMBER bannerUrl)
    Q_PROPERTY(QVariant bannerStartTime MEMBER bannerStartTime)
    Q_PROPERTY(QString bannerStartTimeString MEMBER bannerStartTimeString)
    Q_PROPERTY(QVariant bannerEndTime MEMBER bannerEndTime)
    Q_PROPERTY(QString bannerEndTimeString MEMBER bannerEndTimeString)
    Q_PROPERTY(QString bannerIosImgurl MEMBER bannerIosImgurl)
    Q_PROPERTY(QString bannerAndroidImgurl MEMBER bannerAndroidImgurl)
    Q_PROPERTY(QVariant bannerType MEMBER bannerType)
    Q_PROPERTY(QVariant bannerToSystype MEMBER bannerToSystype)
    Q_PROPERTY(QString publishUser MEMBER publishUser)
    Q_PROPERTY(QVariant bannerStatus MEMBER bannerStatus)
    Q_PROPERTY(QString cityId MEMBER cityId)
    Q_PROPERTY(QVariant sortNum MEMBER sortNum)
    Q_PROPERTY(QString thumIosImgurl MEMBER thumIosImgurl)
    Q_PROPERTY(QString thumAndroidImgurl MEMBER thumAndroidImgurl)
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    Q_PROPERTY(QString puName MEMBER puName)
    Q_PROPERTY(QVariant vlcplayerversion MEMBER vlcplayerversion)
    Q_PROPERTY(QVariant actionId MEMBER actionId)
    Q_PROPERTY(QString actionName MEMBER actionName)
    Q_PROPERTY(QString vizoImgUrl MEMBER vizoImgUrl)
public:
    // A QVariant keeps the type it was given, so code that reads it should convert and not assume
    // a number.
    QVariant bannerId;
    QString bannerTitle;
    QString bannerUrl;
    // The raw time and its text form are separate fields; nothing in this class keeps them in
    // step.
    QVariant bannerStartTime;
    QString bannerStartTimeString;
    QVariant bannerEndTime;
    QString bannerEndTimeString;
    QString bannerIosImgurl;
    QString bannerAndroidImgurl;
    QVariant bannerType;
    QVariant bannerToSystype;
    QString publishUser;
    QVariant bannerStatus;
    QString cityId;
    QVariant sortNum;
    QString thumIosImgurl;
    QString thumAndroidImgurl;
    QVariant vizoId;
    QString puName;
    QVariant vlcplayerversion;
    QVariant actionId;
    QString actionName;
    QString vizoImgUrl;

    // Takes the iOS thumbnail, not the full image or the Android one.
    QString commonInfoImageURLString() const { return thumIosImgurl; }
    QString commonInfoTitle() const { return bannerTitle; }
    // Compares QVariant fields by type as well: a bannerId of 1 and one of "1" are unequal, while
    // 1 and 1.0 are equal.
    bool operator==(const VRTMainBannerInfo&) const = default;
};
