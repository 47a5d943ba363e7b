#include "features/photos/ZRRarUzudOvoPhotoButtons.h"

#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "platform/Button.h"

#include <QPointer>

QList<QMetaObject::Connection> ZRRarUzudOvoPhotoButtons::bind(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
                                                              QObject* receiver, platform::Button* praiseButton,
                                                              platform::Button* collectButton)
{
    if (!photo)
        return {};
    const QPointer<platform::Button> praise(praiseButton);
    const QPointer<platform::Button> collect(collectButton);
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
    const bool was = photo->isVote();
    photo->setVoteCount(photo->voteCount() + (was ? -1 : 1));
    if (was)
        store.depraiseWithSuccessHandler([] {}, [] {});
    else
        store.praiseWithSuccessHandler([] {}, [] {});
    photo->setIsVote(!was);
}

void ZRRarUzudOvoPhotoButtons::toggleCollection(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo,
                                                ZRRarUzudOvoOperationStore& store)
{
    if (!photo)
        return;
    const bool was = photo->isCollect();
    photo->setCollectCount(photo->collectCount() + (was ? -1 : 1));
    if (was)
        store.removeFromCollectionWithSuccessHandler([] {}, [] {});
    else
        store.addToCollectionWithSuccessHandler([] {}, [] {});
    photo->setIsCollect(!was);
}
