#include "services/platformserver/ZRPushMessageStore.h"

#include "base/GWDocumentService.h"
#include "base/PubFunction.h"
#include "platform/CompactCoder.h"
#include "platform/PropertyList.h"
#include "platform/RecordMapper.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString ReportSubject = QStringLiteral("push message store");

// What tells one version of the store's file from another without reading it: every write
// replaces the file (a new file, new times), so a change by anyone else shows here.
struct PushStoreFileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QDateTime changed;
    QDateTime born;

    static PushStoreFileStamp of(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.exists())
            return {};
        return {true, info.size(), info.lastModified(), info.metadataChangeTime(), info.birthTime()};
    }
    bool operator==(const PushStoreFileStamp&) const = default;
};

// A stored entry as decoded, kept while its coding stays the same.
struct PushStoreDecoded {
    QByteArray coding;
    std::optional<ZRHomePageAppItemInfo> item; // nullopt: the coding cannot be decoded
};

// The store as last read or written by this process, so receipts and listings neither read nor
// parse the file again while nobody else has changed it.
struct PushStoreState {
    QMutex mutex;
    QString path;
    PushStoreFileStamp stamp;
    bool loaded = false;
    QVariantMap store; // the file's dictionary, written back as it is
    QHash<QString, PushStoreDecoded> decoded;
    std::optional<QStringList> listing; // the keys, newest first
};

PushStoreState& pushStoreState()
{
    static PushStoreState state;
    return state;
}

// The dictionary of the file; an absent or unreadable store is empty (reported once).
QVariantMap readPushStoreFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    platform::Error error;
    const std::optional<QVariant> content = platform::PropertyList::readFile(path, &error);
    if (!content || content->metaType().id() != QMetaType::QVariantMap) {
        platform::RecordMapper::reportOnce(
            ReportSubject, QStringLiteral("push message store %1 is unreadable; read as empty").arg(path));
        return {};
    }
    return content->toMap();
}

// Brings the state up to the file at path.
void loadPushStore(PushStoreState& state, const QString& path)
{
    const PushStoreFileStamp stamp = PushStoreFileStamp::of(path);
    if (state.loaded && state.path == path && state.stamp == stamp)
        return;
    state.store = readPushStoreFile(path);
    state.path = path;
    state.stamp = stamp;
    state.loaded = true;
    state.listing.reset();
    state.decoded.removeIf(
        [&state](QHash<QString, PushStoreDecoded>::iterator it) { return !state.store.contains(it.key()); });
}

bool writePushStore(PushStoreState& state)
{
    GWDocumentService::createDirectory(QFileInfo(state.path).absolutePath());
    const bool written = platform::PropertyList::writeFile(state.path, state.store);
    state.stamp = PushStoreFileStamp::of(state.path);
    return written;
}

// The fields of a key in the store's format as one number that sorts as the times do, or the
// lowest number for a key that is no time (such keys sort last, as an invalid date does).
qint64 pushStoreKeyOrder(const QString& key)
{
    QDate date;
    QTime time;
    // "yyyy年MM月dd HH:mm:ss", read by position; anything else goes through the locale.
    const auto digits = [&](qsizetype at, qsizetype count) {
        int n = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (!key.at(i).isDigit())
                return -1;
            n = n * 10 + key.at(i).digitValue();
        }
        return n;
    };
    if (key.size() == 19 && key.at(4) == u'年' && key.at(7) == u'月' && key.at(10) == u' ' && key.at(13) == u':'
        && key.at(16) == u':') {
        date = QDate(digits(0, 4), digits(5, 2), digits(8, 2));
        time = QTime(digits(11, 2), digits(14, 2), digits(17, 2));
    } else {
        const QDateTime parsed = QLocale::c().toDateTime(key, ZRPushMessageStore::KeyFormat);
        date = parsed.date();
        time = parsed.time();
    }
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<qint64>::min();
    return date.year() * 10000000000LL + date.month() * 100000000LL + date.day() * 1000000LL + time.hour() * 10000
        + time.minute() * 100 + time.second();
}

// The entry stored under key, decoded on first use (an entry that cannot be decoded is reported once).
const std::optional<ZRHomePageAppItemInfo>& decodedPushEntry(PushStoreState& state, const QString& key)
{
    static const std::optional<ZRHomePageAppItemInfo> none;
    const auto stored = state.store.constFind(key);
    if (stored == state.store.constEnd())
        return none;
    const QByteArray coding = stored->toByteArray();
    auto it = state.decoded.find(key);
    if (it != state.decoded.end() && it->coding == coding)
        return it->item;
    PushStoreDecoded entry{coding, platform::CompactCoder::decodeObject<ZRHomePageAppItemInfo>(coding)};
    if (!entry.item)
        platform::RecordMapper::reportOnce(ReportSubject,
                                           QStringLiteral("push message %1 is unreadable; skipped").arg(key));
    return state.decoded.insert(key, std::move(entry))->item;
}

// The keys newest first; entries of the same time in key order (the order of the store).
const QStringList& pushStoreListing(PushStoreState& state)
{
    if (state.listing)
        return *state.listing;
    QList<std::pair<qint64, QString>> dated;
    dated.reserve(state.store.size());
    for (auto it = state.store.cbegin(); it != state.store.cend(); ++it)
        dated.append({pushStoreKeyOrder(it.key()), it.key()});
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList keys;
    keys.reserve(dated.size());
    for (auto& d : dated)
        keys.append(std::move(d.second));
    state.listing = std::move(keys);
    return *state.listing;
}

// The key of a time in the store's format, from its own fields (no time zone look-up).
QString pushStoreKeyOf(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    char16_t text[] = u"0000年00月00 00:00:00";
    const auto put = [&text](int at, int count, int n) {
        for (int i = at + count - 1; i >= at; --i, n /= 10)
            text[i] = char16_t(u'0' + n % 10);
    };
    put(0, 4, d.year());
    put(5, 2, d.month());
    put(8, 2, d.day());
    put(11, 2, t.hour());
    put(14, 2, t.minute());
    put(17, 2, t.second());
    return QString::fromUtf16(text, 19);
}

// The key of the first second from receivedAt that the store has no entry for. Seconds in a
// row are worked out at the offset from UTC of receivedAt and stepped along the store's keys
// (times of one format sort as their text does); the result is checked against the exact
// formatting, and where the offset changed on the way the seconds are stepped exactly.
QString freePushStoreKey(const QVariantMap& store, const QDateTime& receivedAt)
{
    const QString first = PubFunction::formatDateTime2NSStringWithDate(receivedAt, ZRPushMessageStore::KeyFormat);
    auto it = store.constFind(first);
    if (it == store.constEnd())
        return first;
    const QDateTime local = receivedAt.toLocalTime();
    const QDateTime start =
        QDateTime::fromSecsSinceEpoch(local.toSecsSinceEpoch(), Qt::OffsetFromUTC, local.offsetFromUtc());
    if (pushStoreKeyOf(start) == first) {
        qint64 step = 1;
        QString key = pushStoreKeyOf(start.addSecs(step));
        for (++it; it != store.constEnd() && it.key() == key; ++it)
            key = pushStoreKeyOf(start.addSecs(++step));
        if (!store.contains(key)
            && PubFunction::formatDateTime2NSStringWithDate(receivedAt.addSecs(step), ZRPushMessageStore::KeyFormat)
                == key)
            return key;
    }
    // The loop ends after at most store.size() + 1 steps.
    QDateTime when = receivedAt;
    QString key = first;
    while (store.contains(key)) {
        when = when.addSecs(1);
        key = PubFunction::formatDateTime2NSStringWithDate(when, ZRPushMessageStore::KeyFormat);
    }
    return key;
}

} // namespace

QString ZRPushMessageStore::saveMessage(ZRHomePageAppItemInfo& appItem, const QDateTime& receivedAt)
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    loadPushStore(state, GWDocumentService::shareInstance().getPushMessagePath());
    const QString key = freePushStoreKey(state.store, receivedAt);
    appItem.recordTime = key;
    const QByteArray data = platform::CompactCoder::encodeObject(appItem);
    if (data.isEmpty())
        return {};
    state.store.insert(key, data);
    if (!writePushStore(state)) {
        state.store.remove(key);
        return {};
    }
    state.decoded.insert(key, PushStoreDecoded{data, appItem});
    if (state.listing) {
        // Newest first; entries of the same time in key order.
        const qint64 order = pushStoreKeyOrder(key);
        const auto at = std::lower_bound(state.listing->begin(), state.listing->end(), key,
                                         [order](const QString& e, const QString& k) {
                                             const qint64 o = pushStoreKeyOrder(e);
                                             return o > order || (o == order && e < k);
                                         });
        state.listing->insert(at, key);
    }
    return key;
}

QStringList ZRPushMessageStore::messageKeys()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    loadPushStore(state, GWDocumentService::shareInstance().getPushMessagePath());
    return pushStoreListing(state);
}

std::optional<ZRHomePageAppItemInfo> ZRPushMessageStore::message(const QString& key)
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    loadPushStore(state, GWDocumentService::shareInstance().getPushMessagePath());
    return decodedPushEntry(state, key);
}

QList<ZRPushMessageStore::Entry> ZRPushMessageStore::readMessages()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    loadPushStore(state, GWDocumentService::shareInstance().getPushMessagePath());
    QList<Entry> entries;
    for (const QString& key : pushStoreListing(state)) {
        if (const auto& item = decodedPushEntry(state, key))
            entries.append(Entry{key, *item});
    }
    return entries;
}

bool ZRPushMessageStore::removeMessage(const QString& key)
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    loadPushStore(state, GWDocumentService::shareInstance().getPushMessagePath());
    const auto it = state.store.constFind(key);
    if (it == state.store.constEnd())
        return false;
    const QVariant removed = *it;
    state.store.remove(key);
    if (!writePushStore(state)) {
        state.store.insert(key, removed);
        return false;
    }
    state.decoded.remove(key);
    if (state.listing)
        state.listing->removeOne(key);
    return true;
}
