/*
 * Turns the server's comma-separated texts of image addresses and tags into lists and back. One
 * helper builds both transformers: the addresses pass through the image service piece by piece,
 * the tags stay as they are.
 */
#include "services/platformserver/ZRNewsInfoDetail.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRNewsInfoDetail)

namespace {

// A comma-separated text, split at every comma with empty pieces kept; empty text: no pieces.
platform::ValueTransformer splitTransformer(QString (*piece)(const QString&))
{
    platform::ValueTransformer t;
    t.fromJson = [piece](const QJsonValue& json) -> QVariant {
        // A value that is not a string, such as null or an array, is treated as empty text.
        const QString text = json.isString() ? json.toString() : QString();
        // Splitting an empty text would give a list of one empty piece, and imageURLCount would
        // then be 1 instead of 0.
        if (text.isEmpty())
            return QStringList();
        // "a,,b" gives three pieces, the middle one empty, so piece is also called with an empty
        // text.
        QStringList list = text.split(QLatin1Char(','));
        if (piece) {
            for (QString& part : list)
                part = piece(part);
        }
        return list;
    };
    // Joins the pieces as held, so image addresses are written in the form the image service gave
    // them.
    t.toJson = [](const QVariant& value) -> QJsonValue { return value.toStringList().join(QLatin1Char(',')); };
    return t;
}

} // namespace

platform::KeyMap ZRNewsInfoDetail::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("imageURLs"), QStringLiteral("urls")}, {QStringLiteral("tagList"), QStringLiteral("tags")}};
}

platform::TransformerMap ZRNewsInfoDetail::JSONTransformers()
{
    return {{QStringLiteral("imageURLs"), splitTransformer(&GWImageService::absoluteURLStringWithPath)},
            {QStringLiteral("tagList"), splitTransformer(nullptr)}};
}

platform::KeyMap ZRNewsInfoDetail::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("imageURLs"), QString()}, {QStringLiteral("tagList"), QString()}};
}
