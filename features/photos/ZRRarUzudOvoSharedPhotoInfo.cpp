/*
 * Keeps one live object per photo guid and spreads changes to it. A record coming in is looked up
 * in a process-wide registry: a held object is updated and its signals reach the observers,
 * otherwise a new one is made and registered. The registry holds weak pointers and owns nothing,
 * so an object lives as long as somebody holds its shared pointer, and its destructor removes the
 * entry. Nothing here takes a lock, so calls must stay on one thread.
 */
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"

#include <QHash>

namespace {

// The objects held anywhere, by guid.
QHash<QString, std::weak_ptr<ZRRarUzudOvoSharedPhotoInfo>>& sharedPhotoRegistry()
{
    static QHash<QString, std::weak_ptr<ZRRarUzudOvoSharedPhotoInfo>> registry;
    return registry;
}

} // namespace

ZRRarUzudOvoSharedPhotoInfo::ZRRarUzudOvoSharedPhotoInfo(const ZRRarUzudOvoPhotoInfo& record)
    : m_info(record)
{
}

ZRRarUzudOvoSharedPhotoInfo::~ZRRarUzudOvoSharedPhotoInfo()
{
    if (m_info.guid.isNull())
        return;
    auto& registry = sharedPhotoRegistry();
    const auto it = registry.find(m_info.guid);
    // By now this object's own weak pointer has expired. An entry that has not expired belongs to
    // another live object with the same guid and must stay.
    if (it != registry.end() && it->expired())
        registry.erase(it);
}

ZRRarUzudOvoSharedPhotoInfo::Pointer ZRRarUzudOvoSharedPhotoInfo::photoInfo(const ZRRarUzudOvoPhotoInfo& record)
{
    // Only a null guid bypasses the registry; an empty but non-null text is a key like any other.
    if (record.guid.isNull())
        return Pointer(new ZRRarUzudOvoSharedPhotoInfo(record));
    auto& registry = sharedPhotoRegistry();
    // lock() gives null both for an unknown guid and for an expired entry, so both cases fall
    // through to a new object. The local pointer also keeps the object alive while update() runs
    // its observers.
    if (Pointer held = registry.value(record.guid).lock()) {
        held->update(record);
        return held;
    }
    // The constructor is private, so std::make_shared could not reach it.
    Pointer made(new ZRRarUzudOvoSharedPhotoInfo(record));
    registry.insert(record.guid, made);
    return made;
}

QList<ZRRarUzudOvoSharedPhotoInfo::Pointer> ZRRarUzudOvoSharedPhotoInfo::photoInfos(
    const QList<ZRRarUzudOvoPhotoInfo>& records)
{
    QList<Pointer> photos;
    photos.reserve(records.size());
    for (const ZRRarUzudOvoPhotoInfo& record : records)
        photos.append(photoInfo(record));
    return photos;
}

QList<ZRRarUzudOvoPhotoInfo> ZRRarUzudOvoSharedPhotoInfo::records(const QList<Pointer>& photos)
{
    QList<ZRRarUzudOvoPhotoInfo> list;
    list.reserve(photos.size());
    for (const Pointer& photo : photos) {
        // Null entries are left out, so the result can be shorter than the input and its indexes
        // need not match.
        if (photo)
            list.append(photo->info());
    }
    return list;
}

void ZRRarUzudOvoSharedPhotoInfo::update(const ZRRarUzudOvoPhotoInfo& record)
{
    // The old values are read before the record is replaced, and signals go out only afterwards,
    // so an observer told of one change already reads the new state of the others. Counters
    // compare as integers: going from absent to 0 announces nothing here.
    const bool wasVote = isVote();
    const int votes = voteCount();
    const bool wasCollect = isCollect();
    const int collects = collectCount();
    m_info = record;
    if (isVote() != wasVote)
        emit isVoteChanged(isVote());
    if (voteCount() != votes)
        emit voteCountChanged(voteCount());
    if (isCollect() != wasCollect)
        emit isCollectChanged(isCollect());
    if (collectCount() != collects)
        emit collectCountChanged(collectCount());
}

void ZRRarUzudOvoSharedPhotoInfo::setIsVote(bool isVote)
{
    if (m_info.isVote == isVote)
        return;
    m_info.isVote = isVote;
    emit isVoteChanged(isVote);
}

void ZRRarUzudOvoSharedPhotoInfo::setVoteCount(int count)
{
    // An absent counter also reads as 0, hence the validity test: setting 0 over an absent counter
    // is announced, setting 0 over a stored 0 is not.
    const bool changed = !m_info.voteCount.isValid() || voteCount() != count;
    m_info.voteCount = count;
    if (changed)
        emit voteCountChanged(count);
}

void ZRRarUzudOvoSharedPhotoInfo::setIsCollect(bool isCollect)
{
    if (m_info.isCollect == isCollect)
        return;
    m_info.isCollect = isCollect;
    emit isCollectChanged(isCollect);
}

void ZRRarUzudOvoSharedPhotoInfo::setCollectCount(int count)
{
    const bool changed = !m_info.collectCount.isValid() || collectCount() != count;
    m_info.collectCount = count;
    if (changed)
        emit collectCountChanged(count);
}

QList<QMetaObject::Connection> ZRRarUzudOvoSharedPhotoInfo::observe(QObject* receiver, Observer observer)
{
    if (!observer)
        return {};
    // The first four calls come before the connections exist, so a change the observer makes
    // during them is not sent back to it. A receiver that moves on to another photo must
    // disconnect the returned connections, or it keeps hearing from this one.
    observer(IsVoteKey, isVote());
    observer(VoteCountKey, voteCount());
    observer(IsCollectKey, isCollect());
    observer(CollectCountKey, collectCount());
    return {
        connect(this, &ZRRarUzudOvoSharedPhotoInfo::isVoteChanged, receiver,
                [observer](bool value) { observer(IsVoteKey, value); }),
        connect(this, &ZRRarUzudOvoSharedPhotoInfo::voteCountChanged, receiver,
                [observer](int value) { observer(VoteCountKey, value); }),
        connect(this, &ZRRarUzudOvoSharedPhotoInfo::isCollectChanged, receiver,
                [observer](bool value) { observer(IsCollectKey, value); }),
        connect(this, &ZRRarUzudOvoSharedPhotoInfo::collectCountChanged, receiver,
                [observer](int value) { observer(CollectCountKey, value); }),
    };
}
