/*
 * Keeps the photo section's state in memory and moves it to and from the application cache as one
 * archive value. Reading happens once, when the shared state is created; saving is driven by two
 * application notifications, or by a direct call to saveToDisk(). Changes made in between live
 * only in memory.
 */
#include "features/photos/ZRRarUzudOvoAppData.h"

#include "app/ZRAppCache.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"

ZRRarUzudOvoAppData& ZRRarUzudOvoAppData::shareInstance()
{
    // Initialised on the first call and never deleted, so references to it stay valid for the
    // whole run.
    static ZRRarUzudOvoAppData* state = fromCache(ZRAppCache::shareInstance());
    return *state;
}

ZRRarUzudOvoAppData* ZRRarUzudOvoAppData::fromCache(ZRAppCache& cache, QObject* parent)
{
    auto* state = new ZRRarUzudOvoAppData(parent);
    const QVariant stored = cache.objectForKey(ArchiveKey);
    // Only a value of exactly the archive type is restored; a missing entry or another type leaves
    // the new state empty. Without a parent, the caller owns the result.
    if (stored.metaType() == QMetaType::fromType<ZRRarUzudOvoAppDataArchive>())
        state->restore(stored.value<ZRRarUzudOvoAppDataArchive>());
    return state;
}

ZRRarUzudOvoAppData::ZRRarUzudOvoAppData(QObject* parent)
    : QObject(parent)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callback captures this, which is why the destructor has to unregister it.
    const auto save = [this](const platform::Notification&) { saveToDisk(); };
    center.addObserver(platform::Application::DidEnterBackgroundNotification, this, save);
    center.addObserver(platform::Application::WillTerminateNotification, this, save);
}

ZRRarUzudOvoAppData::~ZRRarUzudOvoAppData()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZRRarUzudOvoAppData::setHotPhotosInfoStore(ZRRarUzudOvoPhotoInfoStore* store)
{
    // Setting the current store again must do nothing, or the delete below would destroy the very
    // object being kept.
    if (store == m_hotPhotosInfoStore)
        return;
    // The old store dies here, so raw pointers to it must not be kept across this call. Null just
    // drops it.
    delete m_hotPhotosInfoStore;
    m_hotPhotosInfoStore = store;
    if (store)
        store->setParent(this);
}

bool ZRRarUzudOvoAppData::recentPhotosContainSubPhotos(const Photos& photos) const
{
    return ZRRarUzudOvoPhotoInfoStore::photosContainSubPhotos(m_recentPhotosArray, photos);
}

void ZRRarUzudOvoAppData::recentPhotosAppendSubPhotos(const Photos& photos)
{
    ZRRarUzudOvoPhotoInfoStore::photosAppendSubPhotos(m_recentPhotosArray, photos);
}

ZRRarUzudOvoAppDataArchive ZRRarUzudOvoAppData::archive() const
{
    ZRRarUzudOvoAppDataArchive archive;
    archive.recentPhotosArray = ZRRarUzudOvoSharedPhotoInfo::records(m_recentPhotosArray);
    if (m_hotPhotosInfoStore)
        archive.hotPhotosInfoStore = m_hotPhotosInfoStore->archive();
    return archive;
}

void ZRRarUzudOvoAppData::restore(const ZRRarUzudOvoAppDataArchive& archive)
{
    m_recentPhotosArray = ZRRarUzudOvoSharedPhotoInfo::photoInfos(archive.recentPhotosArray);
    // An archive without a store also removes the one held now, so restoring replaces the state
    // rather than merging into it.
    setHotPhotosInfoStore(
        archive.hotPhotosInfoStore ? ZRRarUzudOvoPhotoInfoStore::fromArchive(*archive.hotPhotosInfoStore) : nullptr);
}

void ZRRarUzudOvoAppData::saveToDisk()
{
    ZRAppCache::shareInstance().saveObject(QVariant::fromValue(archive()), ArchiveKey);
}
