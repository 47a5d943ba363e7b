/*
 * Sends the four toggles through one shared method that builds the parameters, picks the engine
 * call and keeps the operation it returns. Each kind has its own operation slot and its own
 * request counter, so a praise and a collect can be under way together without disturbing each
 * other. The photo and the mobile are read when a toggle is called, so both must be set before
 * that.
 */
#include "features/photos/ZRRarUzudOvoOperationStore.h"

#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/HttpOperation.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

ZRRarUzudOvoOperationStore::ZRRarUzudOvoOperationStore(QObject* parent)
    : QObject(parent)
{
}

ZRRarUzudOvoOperationStore::~ZRRarUzudOvoOperationStore() = default;

void ZRRarUzudOvoOperationStore::praiseWithSuccessHandler(Handler successHandler, Handler errorHandler)
{
    send(Kind::Praise, std::move(successHandler), std::move(errorHandler));
}

void ZRRarUzudOvoOperationStore::depraiseWithSuccessHandler(Handler successHandler, Handler errorHandler)
{
    send(Kind::Depraise, std::move(successHandler), std::move(errorHandler));
}

void ZRRarUzudOvoOperationStore::addToCollectionWithSuccessHandler(Handler successHandler, Handler errorHandler)
{
    send(Kind::AddToCollection, std::move(successHandler), std::move(errorHandler));
}

void ZRRarUzudOvoOperationStore::removeFromCollectionWithSuccessHandler(Handler successHandler, Handler errorHandler)
{
    send(Kind::RemoveFromCollection, std::move(successHandler), std::move(errorHandler));
}

void ZRRarUzudOvoOperationStore::send(Kind kind, Handler successHandler, Handler errorHandler)
{
    // The enum value is the slot in both arrays, from 0 for Praise to 3 for RemoveFromCollection;
    // a new kind needs both arrays enlarged.
    const size_t index = size_t(kind);
    // The number moves on first: a cancelled operation may report its end at once.
    const int request = ++m_latest[index];
    if (m_operations[index])
        m_operations[index]->cancel();
    const QPointer<ZRRarUzudOvoOperationStore> self(this);
    // Two quick praises get the numbers 1 and 2; when the first one reports, the counter stands at
    // 2 and its handlers are skipped. The pointer is tested first because the store may be gone by
    // then.
    const auto current = [self, index, request] { return self && self->m_latest[index] == request; };

    auto params = std::make_shared<ZRPhotoGuidInterfaceParams>();
    // Without a photo an empty guid goes into the conversion.
    params->guid = ZRRarUzudOvoRequestFields::guid(m_photoInfo ? m_photoInfo->info().guid : QString());
    params->mobile = m_mobile;
    // The handlers are copied into the callback, and an empty handler is allowed.
    auto done = [current, successHandler](const GWInterfaceReturnResult&) {
        if (current() && successHandler)
            successHandler();
    };
    auto failed = [current, errorHandler](const platform::Error&) {
        if (current() && errorHandler)
            errorHandler();
    };
    ZRCivraFirstTermNetworkEngine& engine = ZRCivraFirstTermNetworkEngine::shareInstance();
    switch (kind) {
    case Kind::Praise: m_operations[index] = engine.photoPraiseWithParams(params, done, failed); break;
    case Kind::Depraise: m_operations[index] = engine.cancelPhotoPraiseWithParams(params, done, failed); break;
    case Kind::AddToCollection:
        m_operations[index] = engine.addPhotoCollectPraiseWithParams(params, done, failed);
        break;
    case Kind::RemoveFromCollection:
        m_operations[index] = engine.cancelPhotoCollectPraiseWithParams(params, done, failed);
        break;
    }
}
