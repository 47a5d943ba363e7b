#pragma once

#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/HttpOperation.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

// The four toggle requests on one photo (praise, its withdrawal, collect, its withdrawal), each
// with at most one request in flight: a request cancels the one of its own kind under way, whose
// handlers are then never called. The requests name the photo by its guid as a number (no field
// for a guid that is not one) and the user by mobile. The store changes nothing of the photo.
class ZRRarUzudOvoOperationStore : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    enum class Kind { Praise, Depraise, AddToCollection, RemoveFromCollection };

    explicit ZRRarUzudOvoOperationStore(QObject* parent = nullptr);
    ~ZRRarUzudOvoOperationStore() override;

    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    void setPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::Pointer photo) { m_photoInfo = std::move(photo); }
    // The user's mobile, or "unknown"; the owner sets it.
    QString mobile() const { return m_mobile; }
    void setMobile(const QString& mobile) { m_mobile = mobile; }

    void praiseWithSuccessHandler(Handler successHandler, Handler errorHandler);
    void depraiseWithSuccessHandler(Handler successHandler, Handler errorHandler);
    void addToCollectionWithSuccessHandler(Handler successHandler, Handler errorHandler);
    void removeFromCollectionWithSuccessHandler(Handler successHandler, Handler errorHandler);

    // The operation of the latest request of a kind (gone once finished).
    platform::HttpOperation* operation(Kind kind) const { return m_operations[size_t(kind)]; }

private:
    void send(Kind kind, Handler successHandler, Handler errorHandler);

    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    QString m_mobile;
    std::array<QPointer<platform::HttpOperation>, 4> m_operations;
    std::array<int, 4> m_latest{};
};
