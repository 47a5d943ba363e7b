/*
 * Keeps push messages in one property-list file, as a map from a time text to the encoded item.
 * Saving, reading and removing each load the whole file through readStore(), and the two that
 * change the map write it back whole. The time text is both the key and the item's recordTime, and
 * readMessages() parses it again to sort.
 */
#include "app/ZRPushMessageStore.h"

#include "base/GWDocumentService.h"
#include "base/PubFunction.h"
#include "platform/CompactCoder.h"
#include "platform/PropertyList.h"
#include "platform/RecordMapper.h"

#include <QFileInfo>
#include <algorithm>

// A missing file is an empty store and goes unreported; an existing one that cannot be read, or
// whose root is not a map, is reported.
QVariantMap ZRPushMessageStore::readStore(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    platform::Error error;
    const std::optional<QVariant> content = platform::PropertyList::readFile(path, &error);
    if (!content || content->metaType().id() != QMetaType::QVariantMap) {
        platform::RecordMapper::reportOnce(
            QStringLiteral("push message store %1 is unreadable; read as empty").arg(path));
        return {};
    }
    return content->toMap();
}

QString ZRPushMessageStore::saveMessage(ZRHomePageAppItemInfo& appItem, const QDateTime& receivedAt)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    QVariantMap store = readStore(path);
    // The next free second; the loop ends after at most store.size() + 1 steps.
    QDateTime when = receivedAt;
    QString key = PubFunction::formatDateTime2NSStringWithDate(when, KeyFormat);
    // Example: with keys for 10:00:00 and 10:00:01 taken, a message received at 10:00:00 is stored
    // under 10:00:02.
    while (store.contains(key)) {
        when = when.addSecs(1);
        key = PubFunction::formatDateTime2NSStringWithDate(when, KeyFormat);
    }
    // Set before encoding, so the stored item carries its own key; the caller's object keeps it
    // even when the save fails.
    appItem.recordTime = key;
    const QByteArray data = platform::CompactCoder::encodeObject(appItem);
    if (data.isEmpty())
        return {};
    store.insert(key, data);
    GWDocumentService::createDirectory(QFileInfo(path).absolutePath());
    return platform::PropertyList::writeFile(path, store) ? key : QString();
}

QList<ZRPushMessageStore::Entry> ZRPushMessageStore::readMessages()
{
    const QVariantMap store = readStore(GWDocumentService::shareInstance().getPushMessagePath());
    QList<std::pair<QDateTime, Entry>> dated;
    for (auto it = store.begin(); it != store.end(); ++it) {
        const std::optional<ZRHomePageAppItemInfo> item =
            platform::CompactCoder::decodeObject<ZRHomePageAppItemInfo>(it.value().toByteArray());
        if (!item) {
            platform::RecordMapper::reportOnce(QStringLiteral("push message %1 is unreadable; skipped").arg(it.key()));
            continue;
        }
        dated.append({QLocale::c().toDateTime(it.key(), KeyFormat), Entry{it.key(), *item}});
    }
    // Newest first by parsed date; messages with equal dates keep the map's key order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Entry> entries;
    for (const auto& d : dated)
        entries.append(d.second);
    return entries;
}

bool ZRPushMessageStore::removeMessage(const QString& key)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    QVariantMap store = readStore(path);
    // False means either an unknown key, with nothing written, or a failed write.
    if (!store.remove(key))
        return false;
    return platform::PropertyList::writeFile(path, store);
}
