#pragma once

#include "services/platformserver/ZRHomePageAppItemInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The push message store: collect/pushMessage.plist, a dictionary from the receipt time
// ("yyyy年MM月dd HH:mm:ss") to the message's app item record in the compact coding. A message
// whose second is already taken is stored under the next free second, so none is lost. The
// store is kept in memory as last read or written, and the file is read again only when
// something else has replaced it. Every change holds a lock on the file (beside it, ".lock";
// one that ends with the process holding it) from reading the file to rewriting it atomically,
// so processes sharing the store never write over each other's changes. No change waits long
// for another process: a message received meanwhile is kept and written as soon as the lock
// comes (then NSNotification_RefreshV7MessageCenter is posted), and a removal gives up after
// RemoveWaitMs. The file stays within MaxFileBytes: a larger one reads as empty
// and is set aside by the next change, and a store that would grow past it loses its oldest
// messages first. Listings are ordered by key alone; a message is decoded when it is first
// asked for and kept decoded.
class ZRPushMessageStore {
public:
    struct Entry {
        QString key;
        ZRHomePageAppItemInfo item;
    };

    static inline const QString KeyFormat = QStringLiteral("yyyy年MM月dd HH:mm:ss");
    // About 24,000 messages.
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    // How long a removal waits for another process's change to end, and how often a kept
    // message tries the lock again.
    static constexpr int RemoveWaitMs = 200;
    static constexpr int RetryMs = 100;

    // Stores the message received at receivedAt; sets its recordTime to the key used and
    // returns the key. Empty when it could not be written, or when another process holds the
    // store: then the message is kept (with those received before it) until the lock comes.
    static QString saveMessage(ZRHomePageAppItemInfo& appItem,
                               const QDateTime& receivedAt = QDateTime::currentDateTime());
    // The messages kept for the lock, not yet in the file.
    static qsizetype pendingMessageCount();

    // The keys of the stored messages, newest first (entries of the same time in key order).
    // Nothing is decoded.
    static QStringList messageKeys();
    // The message stored under key, or nullopt when there is none or it cannot be decoded.
    static std::optional<ZRHomePageAppItemInfo> message(const QString& key);
    // The stored messages that can be decoded, newest first, each with the key it is stored under.
    static QList<Entry> readMessages();
    // Removes the entry stored under key; false when there was none or the file could not be written.
    static bool removeMessage(const QString& key);
};
