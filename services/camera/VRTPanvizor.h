#pragma once

#include "services/camera/VRTPanvizorType.h"
#include "services/frame/GWBusinessDataBase.h"

#include <QGeoCoordinate>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

// A live camera of the camera service. Archived generically: every field under its own name
// (vizoType as a nested record), the two Booleans included.
class VRTPanvizor : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    Q_PROPERTY(QString puidAndChannelno MEMBER puidAndChannelno)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString puName MEMBER puName)
    Q_PROPERTY(QVariant isOnline MEMBER isOnline)
    Q_PROPERTY(QVariant playbackflag MEMBER playbackflag)
    Q_PROPERTY(QVariant ptzlag MEMBER ptzlag)
    Q_PROPERTY(QString vauptzadd MEMBER vauptzadd)
    Q_PROPERTY(QString vauptzport MEMBER vauptzport)
    Q_PROPERTY(QString vaurtspadd MEMBER vaurtspadd)
    Q_PROPERTY(QString vaurtspport MEMBER vaurtspport)
    Q_PROPERTY(QString oldName MEMBER oldName)
    Q_PROPERTY(QString provincesId MEMBER provincesId)
    Q_PROPERTY(QString cityId MEMBER cityId)
    Q_PROPERTY(QString countyId MEMBER countyId)
    Q_PROPERTY(QString provincesName MEMBER provincesName)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString countyName MEMBER countyName)
    Q_PROPERTY(QString lable MEMBER lable)
    // Written unconditionally, so an empty text replaces an absent one (a member property would
    // take them as equal and keep the absent one).
    Q_PROPERTY(QString latitude READ latitudeText WRITE setLatitude)
    Q_PROPERTY(QString longitude READ longitudeText WRITE setLongitude)
    Q_PROPERTY(QVariant showflag MEMBER showflag)
    Q_PROPERTY(QVariant highflag MEMBER highflag)
    Q_PROPERTY(QVariant panoramaflag MEMBER panoramaflag)
    Q_PROPERTY(QVariant accessFlag MEMBER accessFlag)
    Q_PROPERTY(QString rtspAddr MEMBER rtspAddr)
    Q_PROPERTY(std::optional<VRTPanvizorType> vizoType MEMBER vizoType)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString thumUrl MEMBER thumUrl)
    Q_PROPERTY(QVariant actionId MEMBER actionId)
    Q_PROPERTY(QVariant netType MEMBER netType)
    Q_PROPERTY(QVariant linkType MEMBER linkType)
    Q_PROPERTY(QVariant showPlayErrorFlag MEMBER showPlayErrorFlag)
    Q_PROPERTY(QString qosRequestId MEMBER qosRequestId)
    Q_PROPERTY(QVariant visittimes MEMBER visittimes)
    Q_PROPERTY(QString intro MEMBER intro)
    Q_PROPERTY(QString advertimgUrl MEMBER advertimgUrl)
    Q_PROPERTY(QString advertthumUrl MEMBER advertthumUrl)
    Q_PROPERTY(QString adverlink MEMBER adverlink)
    Q_PROPERTY(QString vlcplayerversion MEMBER vlcplayerversion)
    Q_PROPERTY(QString introHtmlFormat MEMBER introHtmlFormat)
    Q_PROPERTY(bool recommendFlag MEMBER recommendFlag)
    Q_PROPERTY(bool isCollect MEMBER isCollect)
public:
    QVariant vizoId;
    QString puidAndChannelno;
    QString userId;
    QString puName;
    QVariant isOnline;
    QVariant playbackflag;
    QVariant ptzlag;
    QString vauptzadd;
    QString vauptzport;
    QString vaurtspadd;
    QString vaurtspport;
    QString oldName;
    QString provincesId;
    QString cityId;
    QString countyId;
    QString provincesName;
    QString cityName;
    QString countyName;
    QString lable;
    QString latitude;
    QString longitude;
    QVariant showflag;
    QVariant highflag;
    QVariant panoramaflag;
    QVariant accessFlag;
    QString rtspAddr;
    std::optional<VRTPanvizorType> vizoType;
    QString imgUrl;
    QString thumUrl;
    QVariant actionId;
    QVariant netType;
    QVariant linkType;
    QVariant showPlayErrorFlag;
    QString qosRequestId;
    QVariant visittimes;
    QString intro;
    QString advertimgUrl;
    QString advertthumUrl;
    QString adverlink;
    QString vlcplayerversion;
    QString introHtmlFormat;
    bool recommendFlag = false;
    bool isCollect = false;

    static constexpr int modelVersion = 0;

    QString latitudeText() const { return latitude; }
    void setLatitude(const QString& text) { latitude = text; }
    QString longitudeText() const { return longitude; }
    void setLongitude(const QString& text) { longitude = text; }

    // The decimal text of vizoId, by which the collected cameras are matched.
    QString vizoIdText() const { return decimalText(vizoId); }
    // A number's decimal text (whole numbers without a fraction); a text as it is.
    static QString decimalText(const QVariant& number);
    // Metres to the location; -1 when latitude or longitude is absent or the camera's point or
    // the location is not a place on the earth. A text that is no number reads as 0.
    double distanceFromLocation(const QGeoCoordinate& location) const;

    QString commonInfoTitle() const { return puName; }
    QString commonInfoImageURLString() const { return thumUrl; }

    // Keys the record does not declare are reported in the record's own words and ignored.
    static bool setJSONValue(VRTPanvizor& camera, const QString& key, const QJsonValue& value);
    bool operator==(const VRTPanvizor&) const = default;
};
