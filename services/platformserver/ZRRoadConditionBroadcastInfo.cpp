/*
 * Maps the basic report from JSON, compares reports by identifier and finds the report inside a
 * QVariant. Equality in this class and in the detail record goes through sameIdentifier(). Both
 * forms of reportIn() test the same list of record types, so a new kind of report needs a branch
 * in each of them.
 */
#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"

#include "platform/RecordRegistry.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"

CITYMEDIA_REGISTER_RECORD(ZRRoadConditionBroadcastInfo)

platform::KeyMap ZRRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("identifier"), QStringLiteral("id")},
        {QStringLiteral("statusDescription"), QStringLiteral("status_desc")},
        {QStringLiteral("isCollected"), QStringLiteral("is_collected")},
        {QStringLiteral("intervalTime"), QStringLiteral("interval_time")},
        {QStringLiteral("longtitude"), QStringLiteral("lng")},
        {QStringLiteral("latitude"), QStringLiteral("lat")},
    };
}

bool ZRRoadConditionBroadcastInfo::sameIdentifier(const QVariant& a, const QVariant& b)
{
    // Comparing as numbers lets the text "12" match the number 12, while "abc" fails to convert
    // and matches nothing, not even itself.
    bool knownA = false;
    bool knownB = false;
    const double x = a.toDouble(&knownA);
    const double y = b.toDouble(&knownB);
    // The null tests are needed besides the flags, because a typed null can convert to 0 and would
    // then equal a real identifier 0. Doubles hold whole numbers exactly up to 2^53.
    return knownA && knownB && !a.isNull() && !b.isNull() && x == y;
}

bool ZRRoadConditionBroadcastInfo::isEqualToRoadConditionBroadcastInfo(const ZRRoadConditionBroadcastInfo& other) const
{
    return sameIdentifier(identifier, other.identifier);
}

const ZRRoadConditionBroadcastInfo* ZRRoadConditionBroadcastInfo::reportIn(const QVariant& value)
{
    // The type must match exactly, as QVariant doesn't treat a derived record as its base. The
    // pointer returned refers to storage inside value and is valid only while that variant lives
    // unchanged.
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<ZRRoadConditionBroadcastInfo>())
        return static_cast<const ZRRoadConditionBroadcastInfo*>(value.constData());
    // constData() is an untyped pointer, so it is cast to the stored class first; the return then
    // converts it to the base class.
    if (type == QMetaType::fromType<ZRNearbyRoadConditionBroadcastInfo>())
        return static_cast<const ZRNearbyRoadConditionBroadcastInfo*>(value.constData());
    if (type == QMetaType::fromType<ZRRoadConditionBroadcastDetailInfo>())
        return static_cast<const ZRRoadConditionBroadcastDetailInfo*>(value.constData());
    return nullptr;
}

ZRRoadConditionBroadcastInfo* ZRRoadConditionBroadcastInfo::reportIn(QVariant& value)
{
    // Tested before data() is called, so a value of another type is neither detached nor changed.
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<ZRRoadConditionBroadcastInfo>())
        return static_cast<ZRRoadConditionBroadcastInfo*>(value.data());
    if (type == QMetaType::fromType<ZRNearbyRoadConditionBroadcastInfo>())
        return static_cast<ZRNearbyRoadConditionBroadcastInfo*>(value.data());
    if (type == QMetaType::fromType<ZRRoadConditionBroadcastDetailInfo>())
        return static_cast<ZRRoadConditionBroadcastDetailInfo*>(value.data());
    return nullptr;
}
