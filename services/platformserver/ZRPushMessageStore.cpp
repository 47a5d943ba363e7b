#include "services/platformserver/ZRPushMessageStore.h"

#include "base/GWDocumentService.h"
#include "base/PubFunction.h"
#include "platform/Application.h"
#include "platform/CompactCoder.h"
#include "platform/Dispatch.h"
#include "platform/FileLock.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/RecordMapper.h"
#include "platform/UnreadableFile.h"
#include "services/platformserver/ZRAppData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString ReportSubject = QStringLiteral("push message store");

// How long the end of the application waits for the lock to write the messages kept for it.
constexpr int kTerminateWaitMs = 2000;

// What tells one version of the store's file from another without reading it: every write
// replaces the file (a new file, new times), so a change by anyone else shows here. File times
// are coarse, so a change made under the lock compares the file's digest as well.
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
    QByteArray digest; // of the file's bytes as last read or written
    bool loaded = false;
    QVariantMap store; // the file's dictionary, written back as it is
    QHash<QString, PushStoreDecoded> decoded;
    std::optional<QStringList> listing; // the keys, newest first
    // Messages received while another process held the store, in the order received.
    QList<std::pair<ZRHomePageAppItemInfo, QDateTime>> pending;
    bool retryScheduled = false;
    bool writesAtTermination = false;
};

PushStoreState& pushStoreState()
{
    static PushStoreState state;
    return state;
}

QByteArray pushStoreDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Takes the store's content as the state's.
void adoptPushStore(PushStoreState& state, const QString& path, const PushStoreFileStamp& stamp, QVariantMap store,
                    const QByteArray& digest)
{
    state.store = std::move(store);
    state.path = path;
    state.stamp = stamp;
    state.digest = digest;
    state.loaded = true;
    state.listing.reset();
    state.decoded.removeIf(
        [&state](QHash<QString, PushStoreDecoded>::iterator it) { return !state.store.contains(it.key()); });
}

enum class PushStoreSync {
    ByStamp, // listings: a file that looks unchanged is taken as unchanged
    Exactly, // a change, under the lock: the file's bytes decide, and an unreadable file is set aside
};

// Brings the state up to the file at path. A file that is no dictionary property list, or is
// larger than the store ever grows, reads as empty (reported once); under the lock it is also
// set aside, so the next write starts a new store beside it. False when such a file is still
// in the way: writing would replace it.
bool syncPushStore(PushStoreState& state, const QString& path, PushStoreSync sync)
{
    const PushStoreFileStamp stamp = PushStoreFileStamp::of(path);
    const bool sameFile = state.loaded && state.path == path;
    if (sameFile && sync == PushStoreSync::ByStamp && state.stamp == stamp)
        return true;
    if (!stamp.exists) {
        adoptPushStore(state, path, stamp, {}, {});
        return true;
    }
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(ZRPushMessageStore::MaxFileBytes);
    QString problem;
    QByteArray bytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (stamp.size > ZRPushMessageStore::MaxFileBytes)
        problem = tooLarge;
    else if (bytes = file.read(ZRPushMessageStore::MaxFileBytes + 1); bytes.size() > ZRPushMessageStore::MaxFileBytes)
        problem = tooLarge;
    const QByteArray digest = pushStoreDigest(bytes);
    if (problem.isEmpty() && sameFile && digest == state.digest) {
        state.stamp = stamp;
        return true;
    }
    std::optional<QVariant> content;
    if (problem.isEmpty()) {
        platform::Error error;
        content = platform::PropertyList::fromXml(bytes, &error);
        if (!content || content->metaType().id() != QMetaType::QVariantMap)
            problem = content ? QStringLiteral("no dictionary") : error.description;
    }
    if (problem.isEmpty()) {
        adoptPushStore(state, path, stamp, content->toMap(), digest); // the stamp of the bytes read
        return true;
    }
    file.close();
    bool setAside = false;
    if (sync == PushStoreSync::Exactly)
        setAside = !platform::UnreadableFile::setAside(path, problem).isEmpty();
    else
        platform::RecordMapper::reportOnce(
            ReportSubject, QStringLiteral("push message store %1 is unreadable (%2); read as empty").arg(path, problem));
    adoptPushStore(state, path, setAside ? PushStoreFileStamp::of(path) : stamp, {}, {});
    return setAside;
}

// The lock on the store's file that every change holds from reading the file to writing it, so
// a change of another process is never written over. The system ends it with its holder, so a
// killed process never leaves the store locked.
class PushStoreLock {
public:
    PushStoreLock(const QString& path, int waitMs)
        : m_file(path + QStringLiteral(".lock"))
    {
        GWDocumentService::createDirectory(QFileInfo(path).absolutePath());
        if (!m_file.tryLock(waitMs))
            platform::RecordMapper::reportOnce(
                ReportSubject, QStringLiteral("push message store %1 is locked by another process for now").arg(path));
    }
    bool isLocked() const { return m_file.isLocked(); }

private:
    platform::FileLock m_file;
};

// The fields of a key in the store's format as one number that sorts as the times do, or the
// lowest number for a key that is no time (such keys sort last, as an invalid date does).
qint64 pushStoreKeyOrder(const QString& key)
{
    // "yyyy年MM月dd HH:mm:ss"; a field of fewer digits is read as the format's parser reads it.
    static constexpr char16_t separators[] = {u'年', u'月', u' ', u':', u':'};
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    int fields[6] = {};
    qsizetype at = 0;
    for (int f = 0; f < 6; ++f) {
        const int most = f == 0 ? 4 : 2;
        int digits = 0;
        for (; digits < most && at < key.size() && key.at(at) >= u'0' && key.at(at) <= u'9'; ++digits, ++at)
            fields[f] = fields[f] * 10 + (key.at(at).unicode() - u'0');
        if (digits == 0)
            return none;
        if (f < 5 && (at >= key.size() || key.at(at++) != separators[f]))
            return none;
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (at != key.size() || !date.isValid() || !time.isValid())
        return none;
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

// Writes the store (under the lock). A store that would grow past the file bound loses its
// oldest entries first, so the file always reads back.
bool writePushStore(PushStoreState& state)
{
    QByteArray bytes = platform::PropertyList::toXml(state.store);
    while (bytes.size() > ZRPushMessageStore::MaxFileBytes && !state.store.isEmpty()) {
        const QStringList& newestFirst = pushStoreListing(state);
        const qsizetype excess = bytes.size() - ZRPushMessageStore::MaxFileBytes;
        const qsizetype drop = std::min(newestFirst.size(), newestFirst.size() * excess / bytes.size() + 1);
        const QStringList dropped = newestFirst.sliced(newestFirst.size() - drop);
        for (const QString& key : dropped) {
            state.store.remove(key);
            state.decoded.remove(key);
        }
        state.listing->resize(state.listing->size() - drop);
        platform::RecordMapper::reportOnce(
            ReportSubject, QStringLiteral("push message store full: its oldest messages make room for new ones"));
        bytes = platform::PropertyList::toXml(state.store);
    }
    QSaveFile file(state.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    state.stamp = PushStoreFileStamp::of(state.path);
    state.digest = pushStoreDigest(bytes);
    return true;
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

enum class PendingWrite { Written, Busy, Failed };

// Writes the kept messages, oldest first, each under the first free second from its receipt;
// keys gets the key of each in that order (empty for one not stored). Busy: another process
// holds the store, and they stay kept.
PendingWrite writePendingMessages(PushStoreState& state, int waitMs, QStringList* keys = nullptr)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    const PushStoreLock fileLock(path, waitMs);
    if (!fileLock.isLocked())
        return PendingWrite::Busy;
    const auto pending = std::exchange(state.pending, {});
    if (!syncPushStore(state, path, PushStoreSync::Exactly))
        return PendingWrite::Failed;
    for (auto [item, receivedAt] : pending) {
        const QString key = freePushStoreKey(state.store, receivedAt);
        item.recordTime = key;
        const QByteArray data = platform::CompactCoder::encodeObject(item);
        if (data.isEmpty()) {
            if (keys)
                keys->append(QString());
            continue;
        }
        state.store.insert(key, data);
        state.decoded.insert(key, PushStoreDecoded{data, item});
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
        if (keys)
            keys->append(key);
    }
    if (!writePushStore(state)) {
        state.loaded = false; // read again, as the file still is
        return PendingWrite::Failed;
    }
    if (keys) {
        // The oldest entries may have made room for the new ones.
        for (QString& key : *keys) {
            if (!state.store.contains(key))
                key.clear();
        }
    }
    return PendingWrite::Written;
}

void retryPendingMessages();

// Tries the lock again later (on the main thread) while messages are kept, and once more when
// the application terminates.
void scheduleRetry(PushStoreState& state)
{
    if (!state.writesAtTermination) {
        state.writesAtTermination = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            platform::Application::WillTerminateNotification, nullptr, [](const platform::Notification&) {
                PushStoreState& state = pushStoreState();
                QMutexLocker lock(&state.mutex);
                if (!state.pending.isEmpty() && writePendingMessages(state, kTerminateWaitMs) == PendingWrite::Busy)
                    platform::RecordMapper::reportOnce(
                        ReportSubject, QStringLiteral("push message store still locked at the end: %1 messages not stored")
                                           .arg(state.pending.size()));
            });
    }
    if (state.retryScheduled)
        return;
    state.retryScheduled = true;
    platform::dispatchAfter(ZRPushMessageStore::RetryMs, &retryPendingMessages);
}

void retryPendingMessages()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    state.retryScheduled = false;
    if (state.pending.isEmpty())
        return;
    switch (writePendingMessages(state, 0)) {
    case PendingWrite::Busy: scheduleRetry(state); return;
    case PendingWrite::Failed: return;
    case PendingWrite::Written: break;
    }
    lock.unlock();
    // The message centre lists what it could not list when the messages came.
    platform::NotificationCenter::defaultCenter().post(NSNotification_RefreshV7MessageCenter);
}

} // namespace

QString ZRPushMessageStore::saveMessage(ZRHomePageAppItemInfo& appItem, const QDateTime& receivedAt)
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    // Behind the messages kept before it, so that the store keeps the order they came in.
    state.pending.append({appItem, receivedAt});
    QStringList keys;
    switch (writePendingMessages(state, 0, &keys)) {
    case PendingWrite::Busy: scheduleRetry(state); return {};
    case PendingWrite::Failed: return {};
    case PendingWrite::Written: break;
    }
    const QString key = keys.value(keys.size() - 1);
    if (!key.isEmpty())
        appItem.recordTime = key;
    return key;
}

qsizetype ZRPushMessageStore::pendingMessageCount()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    return state.pending.size();
}

QStringList ZRPushMessageStore::messageKeys()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    syncPushStore(state, GWDocumentService::shareInstance().getPushMessagePath(), PushStoreSync::ByStamp);
    return pushStoreListing(state);
}

std::optional<ZRHomePageAppItemInfo> ZRPushMessageStore::message(const QString& key)
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    syncPushStore(state, GWDocumentService::shareInstance().getPushMessagePath(), PushStoreSync::ByStamp);
    return decodedPushEntry(state, key);
}

QList<ZRPushMessageStore::Entry> ZRPushMessageStore::readMessages()
{
    PushStoreState& state = pushStoreState();
    QMutexLocker lock(&state.mutex);
    syncPushStore(state, GWDocumentService::shareInstance().getPushMessagePath(), PushStoreSync::ByStamp);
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
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    const PushStoreLock fileLock(path, RemoveWaitMs);
    if (!fileLock.isLocked() || !syncPushStore(state, path, PushStoreSync::Exactly))
        return false;
    if (!state.store.remove(key))
        return false;
    state.decoded.remove(key);
    if (state.listing)
        state.listing->removeOne(key);
    if (!writePushStore(state)) {
        state.loaded = false; // read again, as the file still is
        return false;
    }
    return true;
}
