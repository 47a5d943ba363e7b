/*
 * Maps a server menu entry to its record. The key map names the JSON source of each property, and
 * the transformers then convert the two icon addresses and the argument text, the latter through
 * argumentsFromText().
 */
#include "services/platformserver/ZRAppItem.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRAppItem)

platform::KeyMap ZRAppItem::JSONKeyPathsByPropertyKey()
{
    // The left side must match the property names of the class, the right side the server's keys.
    return {
        {QStringLiteral("identifier"), QStringLiteral("menuId")},
        {QStringLiteral("parentIdentifier"), QStringLiteral("menuPid")},
        {QStringLiteral("name"), QStringLiteral("menuName")},
        {QStringLiteral("iconURLString"), QStringLiteral("icon")},
        {QStringLiteral("v6IconURLString"), QStringLiteral("v6Icon")},
        {QStringLiteral("menuType"), QStringLiteral("menuType")},
        {QStringLiteral("nativeAppClassName"), QStringLiteral("schemaName")},
        {QStringLiteral("externalAppOpenURLString"), QStringLiteral("schemaUrl")},
        {QStringLiteral("wapAppURLString"), QStringLiteral("url")},
        {QStringLiteral("recommendOrder"), QStringLiteral("recommendOrder")},
        {QStringLiteral("needLogin"), QStringLiteral("mustLogin")},
        {QStringLiteral("raruzudOvoArguments"), QStringLiteral("parMapString")},
    };
}

platform::TransformerMap ZRAppItem::JSONTransformers()
{
    const platform::ValueTransformer icon =
        platform::ValueTransformer::reversible(&GWImageService::absoluteURLStringWithPath);
    platform::ValueTransformer arguments;
    arguments.fromJson = [](const QJsonValue& json) -> QVariant {
        // A value that is not a text reads as an empty one, so it yields no arguments.
        const std::optional<ZRRarUzudOvoItemArguments> parsed = argumentsFromText(json.toString());
        // The variant wraps the optional itself, which is the declared type of the property.
        return parsed ? QVariant::fromValue(parsed) : QVariant();
    };
    return {
        {QStringLiteral("iconURLString"), icon},
        {QStringLiteral("v6IconURLString"), icon},
        {QStringLiteral("raruzudOvoArguments"), arguments},
    };
}

std::optional<ZRRarUzudOvoItemArguments> ZRAppItem::argumentsFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    ZRRarUzudOvoItemArguments arguments;
    // For example "actionCategory:5,activitySubject:trip" sets both fields; when a key comes
    // twice, the later pair wins.
    for (const QString& pair : text.split(QLatin1Char(','))) {
        const QStringList pieces = pair.split(QLatin1Char(':'));
        // A piece without a colon has no value and is passed over.
        if (pieces.size() < 2)
            continue;
        // Keys match in either case but are not trimmed, so a space after a comma prevents a
        // match.
        if (pieces.at(0).compare(QLatin1String("actioncategory"), Qt::CaseInsensitive) == 0)
            arguments.actionCategory = pieces.at(1);
        else if (pieces.at(0).compare(QLatin1String("activitySubject"), Qt::CaseInsensitive) == 0)
            arguments.activitySubject = pieces.at(1);
    }
    // A text that is not empty gives a record even when no key was known; its fields then keep
    // their defaults.
    return arguments;
}
