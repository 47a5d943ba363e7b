/*
 * Gives a news item its server keys and archive keys, and compares and hashes items by the number
 * in their id. Equality and hash use the same conversion to double, as hashed containers need
 * equal items to have equal hashes.
 */
#include "services/platformserver/ZRNewsInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRNewsInfo)

platform::KeyMap ZRNewsInfo::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("newsInfoDetail"), QStringLiteral("infoTemplateVO")}};
}

platform::KeyMap ZRNewsInfo::archiveKeysByPropertyKey()
{
    // The detail is "infoTemplateVO" in answers but "mainVOInfo" in archives, so the two tables
    // are not interchangeable.
    return {{QStringLiteral("newsInfoDetail"), QStringLiteral("mainVOInfo")},
            {QStringLiteral("click_count"), QString()}};
}

namespace {

std::optional<double> idNumber(const QVariant& id)
{
    // A null number could otherwise convert to 0 and match an item whose id really is 0.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = id.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

bool ZRNewsInfo::isEqualToZRNewsInfo(const ZRNewsInfo& other) const
{
    const std::optional<double> a = idNumber(id);
    const std::optional<double> b = idNumber(other.id);
    // The text "12" equals the number 12; an id that does not convert makes the item unequal even
    // to itself.
    return a && b && *a == *b;
}

size_t qHash(const ZRNewsInfo& news, size_t seed)
{
    bool ok = false;
    const double d = news.id.toDouble(&ok);
    // Ids that do not convert all share the seed as their hash, which costs only collisions, since
    // such items are never equal.
    return ok ? qHash(d, seed) : seed;
}
