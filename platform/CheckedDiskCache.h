#pragma once

#include <QNetworkDiskCache>

namespace platform {

// A QNetworkDiskCache that looks at an entry's file before Qt reads it: Qt's own reader of an
// entry's metadata follows nested values without a limit and sizes lists from the file, so one
// crafted or damaged file would crash every start that asks for its address. An entry whose
// metadata is not what Qt writes (plain values within a small nesting, every count and length
// within the file) is set aside and reads as not cached.
class CheckedDiskCache : public QNetworkDiskCache {
    Q_OBJECT
public:
    explicit CheckedDiskCache(QObject* parent = nullptr);

    QNetworkCacheMetaData metaData(const QUrl& url) override;
    QIODevice* data(const QUrl& url) override;

    // The file Qt keeps the address's entry in (whether it exists or not).
    QString entryFileName(const QUrl& url) const;
    // Whether Qt's reader can take the entry file within limits; the problem otherwise.
    static bool isReadableEntry(const QString& fileName, QString* problem = nullptr);
    // The same for the bytes of an entry file.
    static bool isReadableEntry(QByteArrayView bytes, QString* problem = nullptr);

    static constexpr int MaxAttributeDepth = 16;

private:
    // False when the entry of the address was unreadable and has been set aside.
    bool checkEntry(const QUrl& url);
};

} // namespace platform
