#pragma once

#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A road-condition report with its time, praises, photos (absolute addresses) and reporter.
class ZRRoadConditionBroadcastDetailInfo : public ZRRoadConditionBroadcastInfo {
    Q_GADGET
    Q_PROPERTY(QString updateTime MEMBER updateTime)
    Q_PROPERTY(QVariant praiseCount MEMBER praiseCount)
    Q_PROPERTY(QStringList pictureURLStrings MEMBER pictureURLStrings)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    QString updateTime;
    QVariant praiseCount;
    QStringList pictureURLStrings;
    QString mobile;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();
    // One way: a JSON array of server paths to their absolute addresses, in order.
    static platform::ValueTransformer pictureURLStringsJSONTransformer();

    // Equal by identifier, as every report (the type is compared by QVariant).
    bool operator==(const ZRRoadConditionBroadcastDetailInfo& other) const
    {
        return isEqualToRoadConditionBroadcastInfo(other);
    }
};
