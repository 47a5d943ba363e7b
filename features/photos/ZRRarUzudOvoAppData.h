#pragma once

#include "features/photos/ZRRarUzudOvoAppDataArchive.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"

#include <QObject>
#include <QPointer>

class ZRAppCache;

// The photo section's state: the recent feed's photos and the hot grid's store. The one
// instance is read from the application cache at its first use in a run (an empty state when
// the cache holds none or cannot read it; the cache is emptied when a new version is
// installed). Every instance saves itself to the cache whenever the application enters the
// background or terminates.
class ZRRarUzudOvoAppData : public QObject {
    Q_OBJECT
public:
    using Photos = ZRRarUzudOvoPhotoInfoStore::Photos;
    static inline const QString ArchiveKey = QStringLiteral("ZRRarUzudOvoAppData");

    static ZRRarUzudOvoAppData& shareInstance();
    // A state read from the cache, or an empty one.
    static ZRRarUzudOvoAppData* fromCache(ZRAppCache& cache, QObject* parent = nullptr);
    explicit ZRRarUzudOvoAppData(QObject* parent = nullptr);
    ~ZRRarUzudOvoAppData() override;

    Photos& recentPhotosArray() { return m_recentPhotosArray; }
    // The hot grid's store (the state owns it; the hot page makes it on its first load).
    ZRRarUzudOvoPhotoInfoStore* hotPhotosInfoStore() const { return m_hotPhotosInfoStore; }
    void setHotPhotosInfoStore(ZRRarUzudOvoPhotoInfoStore* store);

    bool recentPhotosContainSubPhotos(const Photos& photos) const;
    void recentPhotosAppendSubPhotos(const Photos& photos);
    void recentPhotosRemoveAllPhotos() { m_recentPhotosArray.clear(); }

    ZRRarUzudOvoAppDataArchive archive() const;
    void restore(const ZRRarUzudOvoAppDataArchive& archive);
    // Hands the state to the application cache (written on its queue).
    void saveToDisk();

private:
    Photos m_recentPhotosArray;
    QPointer<ZRRarUzudOvoPhotoInfoStore> m_hotPhotosInfoStore;
};
