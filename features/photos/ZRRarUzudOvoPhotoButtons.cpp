/*
 * Ties the praise and collect buttons to a shared photo in two ways. With bind, the buttons follow
 * the photo: an observed flag or counter is copied to the matching button. togglePraise and
 * toggleCollection write the photo straight away and hand the request to an operation store, so
 * bound buttons change through the photo. answerPraise and answerCollection start from one row
 * button instead: its selected state picks the request, it is disabled while the network engine
 * works, and it turns only on success.
 */
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"

#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/Button.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QPointer>

QList<QMetaObject::Connection> ZRRarUzudOvoPhotoButtons::bind(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
                                                              QObject* receiver, platform::Button* praiseButton,
                                                              platform::Button* collectButton)
{
    if (!photo)
        return {};
    // Either button may be deleted before the receiver, so both are held weakly; a change for a
    // button that is gone, or was passed as null, is ignored.
    const QPointer<platform::Button> praise(praiseButton);
    const QPointer<platform::Button> collect(collectButton);
    // Values go from the photo to the buttons only, so an observed change sets off no further
    // change of the photo.
    return photo->observe(receiver, [praise, collect](const QString& key, const QVariant& value) {
        if (key == ZRRarUzudOvoSharedPhotoInfo::IsVoteKey && praise)
            praise->setSelected(value.toBool());
        else if (key == ZRRarUzudOvoSharedPhotoInfo::VoteCountKey && praise)
            praise->setTitle(QString::number(value.toInt()));
        else if (key == ZRRarUzudOvoSharedPhotoInfo::IsCollectKey && collect)
            collect->setSelected(value.toBool());
        else if (key == ZRRarUzudOvoSharedPhotoInfo::CollectCountKey && collect)
            collect->setTitle(QString::number(value.toInt()));
    });
}

void ZRRarUzudOvoPhotoButtons::togglePraise(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
                                            ZRRarUzudOvoOperationStore& store)
{
    if (!photo)
        return;
    // Read before anything is written, as the old flag decides both the step and the request: a
    // praised photo with 12 votes goes to 11 and is depraised, an unpraised one goes to 13 and is
    // praised. The store is not told the photo here, so the caller must pass a store set up for
    // the same one.
    const bool was = photo->isVote();
    photo->setVoteCount(photo->voteCount() + (was ? -1 : 1));
    if (was)
        store.depraiseWithSuccessHandler([] {}, [] {});
    else
        store.praiseWithSuccessHandler([] {}, [] {});
    // Turned last, so the flag still has its old value while the new count is observed and the
    // request is handed over. The handlers are empty: the answer changes nothing here.
    photo->setIsVote(!was);
}

void ZRRarUzudOvoPhotoButtons::toggleCollection(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
                                                ZRRarUzudOvoOperationStore& store)
{
    if (!photo)
        return;
    // The same order as in togglePraise: the old flag is kept first, because the count, the
    // request and the new flag are all derived from it.
    const bool was = photo->isCollect();
    photo->setCollectCount(photo->collectCount() + (was ? -1 : 1));
    if (was)
        store.removeFromCollectionWithSuccessHandler([] {}, [] {});
    else
        store.addToCollectionWithSuccessHandler([] {}, [] {});
    photo->setIsCollect(!was);
}

namespace ZRRarUzudOvoPhotoButtonsAnswer {

using Engine = ZRCivraFirstTermNetworkEngine;
using Send = Engine::Operation (Engine::*)(const Engine::Params<ZRPhotoGuidInterfaceParams>&, Engine::CompletionHandler,
                                           Engine::ErrorHandler, ZRAccountScope::Dropped);

// Sends one toggle request for photo; the button is enabled again when it ends, after success
// has run on success (also when it was sent for a user who has left, with nothing applied).
void send(Send request, platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
          std::function<void(platform::Button*)> success)
{
    auto params = std::make_shared<ZRPhotoGuidInterfaceParams>();
    params->guid = ZRRarUzudOvoRequestFields::guid(photo->info().guid);
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    // A list row's button can be deleted while the request is under way, so each handler checks
    // this weak pointer before it touches the button.
    const QPointer<platform::Button> target(button);
    (ZRCivraFirstTermNetworkEngine::shareInstance().*request)(
        params,
        [target, success](const GWInterfaceReturnResult&) {
            if (!target)
                return;
            // The new look is applied while the button is still disabled, so a further tap can
            // only start from the turned state.
            success(target);
            target->setEnabled(true);
        },
        [target](const platform::Error&) {
            if (target)
                target->setEnabled(true);
        },
        [target] {
            if (target)
                target->setEnabled(true);
        });
}

} // namespace ZRRarUzudOvoPhotoButtonsAnswer

void ZRRarUzudOvoPhotoButtons::answerPraise(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo)
{
    if (!button || !photo)
        return;
    button->setEnabled(false);
    // Kept by value for the answer, so success turns the button relative to the state at the tap.
    const bool selected = button->isSelected();
    photo->setVoteCount(photo->voteCount() + (selected ? -1 : 1));
    ZRRarUzudOvoPhotoButtonsAnswer::send(selected ? &ZRCivraFirstTermNetworkEngine::cancelPhotoPraiseWithParams
                                                  : &ZRCivraFirstTermNetworkEngine::photoPraiseWithParams,
                                         button, photo, [photo, selected](platform::Button* target) {
                                             target->setSelected(!selected);
                                             // The count is read again here, so the title also has
                                             // changes made while the request ran. Unselected at
                                             // 12 votes, the photo goes to 13 at the tap and the
                                             // title shows 13 on success.
                                             target->setTitle(QString::number(photo->voteCount()));
                                         });
}

void ZRRarUzudOvoPhotoButtons::answerCollection(platform::Button* button,
                                                const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo)
{
    if (!button || !photo)
        return;
    button->setEnabled(false);
    const bool selected = button->isSelected();
    // The button and the photo can differ when the photo was changed elsewhere. A button still
    // unselected on a photo already collected would otherwise ask to add it again and count it
    // twice.
    if (selected != photo->isCollect())
        return;
    ZRRarUzudOvoPhotoButtonsAnswer::send(selected ? &ZRCivraFirstTermNetworkEngine::cancelPhotoCollectPraiseWithParams
                                                  : &ZRCivraFirstTermNetworkEngine::addPhotoCollectPraiseWithParams,
                                         button, photo, [photo, selected](platform::Button* target) {
                                             target->setSelected(!selected);
                                             photo->setIsCollect(!selected);
                                             // The count moves only now, and before the title
                                             // reads it: 7 becomes 8 after adding, or 6 after
                                             // removal.
                                             photo->setCollectCount(photo->collectCount() + (selected ? -1 : 1));
                                             target->setTitle(QString::number(photo->collectCount()));
                                         });
}
