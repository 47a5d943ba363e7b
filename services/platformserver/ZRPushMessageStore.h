#pragma once

#include "services/platformserver/ZRHomePageAppItemInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The push message store: collect/pushMessage.plist, a dictionary from the receipt time
// ("yyyy年MM月dd HH:mm:ss") to the message's app item record in the compact coding. A message
// whose second is already taken is stored under the next free second, so none is lost. The
// store is kept in memory as last read or written (with its messages decoded), and the file is
// read again only when something else has replaced it; every change rewrites it atomically.
class ZRPushMessageStore {
public:
    struct Entry {
        QString key;
        ZRHomePageAppItemInfo item;
    };

    static inline const QString KeyFormat = QStringLiteral("yyyy年MM月dd HH:mm:ss");

    // Stores the message received at receivedAt; sets its recordTime to the key used and
    // returns the key (empty when nothing could be written).
    static QString saveMessage(ZRHomePageAppItemInfo& appItem,
                               const QDateTime& receivedAt = QDateTime::currentDateTime());

    // The stored messages, newest first, each with the key it is stored under.
    static QList<Entry> readMessages();
    // Removes the entry stored under key; false when there was none or the file could not be written.
    static bool removeMessage(const QString& key);
};
