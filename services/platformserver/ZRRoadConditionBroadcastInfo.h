#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One road-condition report, official or from a user.
class ZRRoadConditionBroadcastInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant identifier MEMBER identifier)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QVariant status MEMBER status)
    Q_PROPERTY(QString statusDescription MEMBER statusDescription)
    Q_PROPERTY(QVariant isCollected MEMBER isCollected)
    Q_PROPERTY(QVariant intervalTime MEMBER intervalTime)
    Q_PROPERTY(QString longtitude MEMBER longtitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(bool hasPlayedVoice MEMBER hasPlayedVoice)
    Q_PROPERTY(int infoType MEMBER infoType)
public:
    QVariant identifier;
    QString title;
    QString detail;
    QVariant status;
    QString statusDescription;
    QVariant isCollected;
    QVariant intervalTime;
    QString longtitude;
    QString latitude;
    QString source;
    QString distance;
    bool hasPlayedVoice = false;
    int infoType = 0;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRRoadConditionBroadcastInfo&) const = default;
};
