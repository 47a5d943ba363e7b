#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One road-condition report, official or from a user. Two reports are equal when they are of
// the same record class (QVariant compares the types first) and their identifiers are equal as
// numbers; a report without an identifier equals none. The stores' "already held" checks rely on
// it.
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

    // The report inside a value holding a report of this class or of its nearby or detail kind,
    // or nullptr; the second form detaches the value, so the report can be changed in place.
    static const ZRRoadConditionBroadcastInfo* reportIn(const QVariant& value);
    static ZRRoadConditionBroadcastInfo* reportIn(QVariant& value);
    bool isCollectedFlag() const { return isCollected.toInt() != 0; }

    // An answer's list of reports of the kind Report, each report as one value.
    template <typename Report>
    static QVariantList valuesOf(const QVariant& answer)
    {
        QVariantList values;
        for (const Report& report : answer.value<QList<Report>>())
            values.append(QVariant::fromValue(report));
        return values;
    }

    // Whether two identifiers are the same number (none is the same as nothing).
    static bool sameIdentifier(const QVariant& a, const QVariant& b);
    // The identifiers alone, as numbers.
    bool isEqualToRoadConditionBroadcastInfo(const ZRRoadConditionBroadcastInfo& other) const;
    bool operator==(const ZRRoadConditionBroadcastInfo& other) const
    {
        return isEqualToRoadConditionBroadcastInfo(other);
    }
};
