#pragma once

#include "features/photos/ZRRarUzudOvoPhotoInfoStoreArchive.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/Error.h"
#include "platform/HttpOperation.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/platformserver/ZRRarUzudOvoPhotoListInterfaceParams.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class GWSingleArrayDataSource;

// A paged list of photos of one list request at a path the owner gives, with refresh and
// load-more. A photo is held once (photos compare by guid). Each request sends a copy of the
// parameters with its page: the refresh page "1", the load-more page n / s + 1 (n photos held,
// s the page size, 10 when below 1). A refresh replaces the list only when page 1 brings a photo
// not held yet; a load-more appends the photos not held yet. Either way the change handler
// hears of it (with the whole answer, or with nothing when nothing was new) before the caller's
// completion. A new refresh cancels the refresh under way, a new load-more the load-more under
// way; a cancelled request calls neither of its handlers. A failed request changes nothing and
// goes to the caller's error handler.
class ZRRarUzudOvoPhotoInfoStore : public QObject {
    Q_OBJECT
public:
    using Photos = ZRRarUzudOvoSharedPhotoInfo::Photos;
    using DataChangeHandler = std::function<void(const std::optional<Photos>& photos)>;
    using CompletionHandler = std::function<void(const GWInterfaceReturnResult& result)>;
    using ErrorHandler = std::function<void(const platform::Error& error)>;

    static inline const QString HotPhotosURLString = QStringLiteral("exter.shtml?serviceType=2000");

    // A store of the hot photo list with the parameters (the caller owns it).
    static ZRRarUzudOvoPhotoInfoStore* createHotPhotoInfoStoreWithIterfaceParams(
        std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> params);
    ZRRarUzudOvoPhotoInfoStore(const QString& interfaceURLString,
                               std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> params, QObject* parent = nullptr);
    ~ZRRarUzudOvoPhotoInfoStore() override;

    QString interfaceURLString() const { return m_interfaceURLString; }
    // The store never changes this record; the owner may (the mobile, before a request).
    std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> interfaceParams() const { return m_params; }

    const Photos& photoInfos() const { return m_photoInfos; }
    // A table and collection data source over the photos (QVariant of the shared pointers),
    // kept in step with them; the showing page sets its cell identifier and set-up.
    GWSingleArrayDataSource* dataSource();
    void setDataChangeHandler(DataChangeHandler handler) { m_dataChangeHandler = std::move(handler); }

    void refreshFirstPageWithCompletionHandler(CompletionHandler completionHandler, ErrorHandler errorHandler);
    void loadNextPageWithCompletionHandler(CompletionHandler completionHandler, ErrorHandler errorHandler);
    QString currentPagePageString() const;

    void photosRemoveAllPhotos();
    bool photosContainsSubPhotos(const Photos& photos) const;
    void photosAppendSubPhotos(const Photos& photos);

    // The operations of the latest refresh and load-more (gone once finished).
    platform::HttpOperation* firstPageOperation() const { return m_firstPageOperation; }
    platform::HttpOperation* nextPageOperation() const { return m_nextPageOperation; }

    // The archived form: parameters, path and photos; a store read back has no change handler.
    ZRRarUzudOvoPhotoInfoStoreArchive archive() const;
    static ZRRarUzudOvoPhotoInfoStore* fromArchive(const ZRRarUzudOvoPhotoInfoStoreArchive& archive,
                                                   QObject* parent = nullptr);

    // Whether every photo of subPhotos equals one of photos (true for none), and photos with
    // those of subPhotos added that it lacks, in order.
    static bool photosContainSubPhotos(const Photos& photos, const Photos& subPhotos);
    static void photosAppendSubPhotos(Photos& photos, const Photos& subPhotos);

private:
    std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> paramsForPage(const QString& page) const;
    void send(const QString& page, bool firstPage, CompletionHandler completionHandler, ErrorHandler errorHandler);
    void answered(const Photos& photos, bool firstPage);
    void publish();

    QString m_interfaceURLString;
    std::shared_ptr<ZRRarUzudOvoPhotoListInterfaceParams> m_params;
    Photos m_photoInfos;
    std::unique_ptr<GWSingleArrayDataSource> m_dataSource;
    DataChangeHandler m_dataChangeHandler;
    QPointer<platform::HttpOperation> m_firstPageOperation;
    QPointer<platform::HttpOperation> m_nextPageOperation;
    // Each request's number; an answer whose number is no longer the latest of its kind was
    // cancelled and is dropped.
    int m_firstPageRequest = 0;
    int m_nextPageRequest = 0;
};
