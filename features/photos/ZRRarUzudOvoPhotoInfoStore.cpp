/*
 * Keeps a list of shared photos in step with a paged server request and, once asked for, with a
 * data source for the showing page. Both public load methods go through send(), which numbers the
 * request, cancels the older one of its kind and passes a current answer to answered(). There the
 * photos are merged, published to the data source and reported to the change handler. Refresh and
 * load-more have separate numbers and operations, so one does not cancel the other.
 */
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"

#include "base/GWSingleArrayDataSource.h"
#include "platform/HttpOperation.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

ZRRarUzudOvoPhotoInfoStore* ZRRarUzudOvoPhotoInfoStore::createHotPhotoInfoStoreWithIterfaceParams(
    std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> params)
{
    return new ZRRarUzudOvoPhotoInfoStore(HotPhotosURLString, std::move(params));
}

// A null params becomes a default record, so the other methods use m_params without a check. A
// record that is given is shared with the caller, so changes made to it later count from the next
// request on.
ZRRarUzudOvoPhotoInfoStore::ZRRarUzudOvoPhotoInfoStore(const QString& interfaceURLString,
                                                       std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> params,
                                                       QObject* parent)
    : QObject(parent)
    , m_interfaceURLString(interfaceURLString)
    , m_params(params ? std::move(params) : std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>())
{
}

// Defined here, where GWSingleArrayDataSource is complete: the unique_ptr in the header has only a
// forward declaration and could not delete it there.
ZRRarUzudOvoPhotoInfoStore::~ZRRarUzudOvoPhotoInfoStore() = default;

// Makes the source on the first call and fills it at once with the photos already held. The store
// owns it, so the pointer must not outlive the store.
GWSingleArrayDataSource* ZRRarUzudOvoPhotoInfoStore::dataSource()
{
    if (!m_dataSource) {
        m_dataSource = std::make_unique<GWSingleArrayDataSource>(QVariantList(), QString(),
                                                                 GWSingleArrayDataSource::ConfigureCellBlock());
        publish();
    }
    return m_dataSource.get();
}

void ZRRarUzudOvoPhotoInfoStore::publish()
{
    // Until a page has asked for the source there is nothing to update; dataSource() catches up
    // when it makes one.
    if (!m_dataSource)
        return;
    QVariantList items;
    items.reserve(m_photoInfos.size());
    for (const auto& photo : std::as_const(m_photoInfos))
        items.append(QVariant::fromValue(photo));
    m_dataSource->setItems(items);
}

// Works on a copy so that the page number stays out of the shared record, and a refresh and a
// load-more under way together do not overwrite each other's page.
std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> ZRRarUzudOvoPhotoInfoStore::paramsForPage(
    const QString& page) const
{
    auto copy = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
    copy->setPropertyValues(m_params->propertyValues());
    copy->currentPage = page;
    return copy;
}

// Here pageNumber holds the page size. With "20" and 40 photos held the result is "3"; with 45 it
// is also "3", as the division drops the rest, and photos that come twice are left out on
// appending. An empty list gives "1".
QString ZRRarUzudOvoPhotoInfoStore::currentPagePageString() const
{
    bool ok = false;
    int size = m_params->pageNumber.trimmed().toInt(&ok);
    if (!ok || size < 1)
        size = 10;
    return QString::number(int(m_photoInfos.size()) / size + 1);
}

void ZRRarUzudOvoPhotoInfoStore::refreshFirstPageWithCompletionHandler(CompletionHandler completionHandler,
                                                                       ErrorHandler errorHandler)
{
    send(QStringLiteral("1"), true, std::move(completionHandler), std::move(errorHandler));
}

void ZRRarUzudOvoPhotoInfoStore::loadNextPageWithCompletionHandler(CompletionHandler completionHandler,
                                                                   ErrorHandler errorHandler)
{
    send(currentPagePageString(), false, std::move(completionHandler), std::move(errorHandler));
}

void ZRRarUzudOvoPhotoInfoStore::send(const QString& page, bool firstPage, CompletionHandler completionHandler,
                                      ErrorHandler errorHandler)
{
    const auto params = paramsForPage(page);
    QPointer<platform::HttpOperation>& pending = firstPage ? m_firstPageOperation : m_nextPageOperation;
    int& latest = firstPage ? m_firstPageRequest : m_nextPageRequest;
    // The number moves on first: a cancelled operation may report its end at once.
    const int request = ++latest;
    if (pending)
        pending->cancel();
    const QPointer<ZRRarUzudOvoPhotoInfoStore> self(this);
    // Tells whether an answer still counts: the store must be alive and no newer request of the
    // same kind may have been sent. After two quick refreshes the number is 2, so the answer to
    // request 1 is dropped.
    const auto current = [self, firstPage, request] {
        return self && (firstPage ? self->m_firstPageRequest : self->m_nextPageRequest) == request;
    };
    pending = ZRCivraFirstTermNetworkEngine::shareInstance().photoListInterfaceURLString(
        m_interfaceURLString, params,
        [self, current, firstPage, completionHandler](const GWInterfaceReturnResult& result) {
            if (!current())
                return;
            self->answered(
                ZRRarUzudOvoSharedPhotoInfo::photoInfos(result.returnObject.value<QList<ZRRarUzudOvoPhotoInfo>>()),
                firstPage);
            if (completionHandler)
                completionHandler(result);
        },
        [current, errorHandler](const platform::Error& error) {
            if (current() && errorHandler)
                errorHandler(error);
        });
}

// Holding A and B, a refresh that brings only A changes nothing, while one that brings C and A
// leaves C and A. An empty answer counts as nothing new, so an empty refresh keeps the old list.
void ZRRarUzudOvoPhotoInfoStore::answered(const Photos& photos, bool firstPage)
{
    if (photosContainsSubPhotos(photos)) {
        if (m_dataChangeHandler)
            m_dataChangeHandler(std::nullopt);
        return;
    }
    // Clearing has to wait until the check above is done, because that check compares the answer
    // with the photos held so far.
    if (firstPage)
        m_photoInfos.clear();
    photosAppendSubPhotos(m_photoInfos, photos);
    publish();
    if (m_dataChangeHandler)
        m_dataChangeHandler(photos);
}

// The change handler is not called here, and a request under way is not cancelled: its answer can
// still fill the list again.
void ZRRarUzudOvoPhotoInfoStore::photosRemoveAllPhotos()
{
    m_photoInfos.clear();
    publish();
}

bool ZRRarUzudOvoPhotoInfoStore::photosContainsSubPhotos(const Photos& photos) const
{
    return photosContainSubPhotos(m_photoInfos, photos);
}

void ZRRarUzudOvoPhotoInfoStore::photosAppendSubPhotos(const Photos& photos)
{
    photosAppendSubPhotos(m_photoInfos, photos);
    publish();
}

// Compares each pair, so the cost grows with the product of both lengths. A null entry in
// subPhotos equals nothing and makes the result false.
bool ZRRarUzudOvoPhotoInfoStore::photosContainSubPhotos(const Photos& photos, const Photos& subPhotos)
{
    for (const auto& photo : subPhotos) {
        const bool held = std::any_of(photos.cbegin(), photos.cend(), [&](const auto& heldPhoto) {
            return heldPhoto && photo && heldPhoto->isEqualToPhotoInfo(*photo);
        });
        if (!held)
            return false;
    }
    return true;
}

void ZRRarUzudOvoPhotoInfoStore::photosAppendSubPhotos(Photos& photos, const Photos& subPhotos)
{
    for (const auto& photo : subPhotos) {
        // The check runs against the growing list, so a photo that occurs twice within subPhotos
        // is also added once. Null entries are skipped.
        if (photo && !photosContainSubPhotos(photos, {photo}))
            photos.append(photo);
    }
}

ZRRarUzudOvoPhotoInfoStoreArchive ZRRarUzudOvoPhotoInfoStore::archive() const
{
    ZRRarUzudOvoPhotoInfoStoreArchive archive;
    archive.interfaceParams = m_params->propertyValues();
    archive.interfaceURLString = m_interfaceURLString;
    archive.photoInfos = ZRRarUzudOvoSharedPhotoInfo::records(m_photoInfos);
    return archive;
}

ZRRarUzudOvoPhotoInfoStore* ZRRarUzudOvoPhotoInfoStore::fromArchive(const ZRRarUzudOvoPhotoInfoStoreArchive& archive,
                                                                    QObject* parent)
{
    auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
    params->setPropertyValues(archive.interfaceParams);
    auto* store = new ZRRarUzudOvoPhotoInfoStore(archive.interfaceURLString, params, parent);
    // The photos are set directly, without a check for duplicates. No data source exists yet, so
    // there is nothing to publish.
    store->m_photoInfos = ZRRarUzudOvoSharedPhotoInfo::photoInfos(archive.photoInfos);
    return store;
}
