#pragma once

#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

// One shared photo of the photo section. Records are values, so the lists, cells and pages of
// the section hold one object per photo instead: every answer that names a guid goes through
// photoInfo(), which hands out the object already held anywhere for that guid (brought up to the
// answer's values) or a new one. The client changes only the praise and collection flags and
// counters, through the setters here, and everything that shows the photo observes them.
class ZRRarUzudOvoSharedPhotoInfo : public QObject {
    Q_OBJECT
public:
    using Pointer = std::shared_ptr<ZRRarUzudOvoSharedPhotoInfo>;
    using Photos = QList<Pointer>;
    // The four observed properties.
    static inline const QString IsVoteKey = QStringLiteral("isVote");
    static inline const QString VoteCountKey = QStringLiteral("voteCount");
    static inline const QString IsCollectKey = QStringLiteral("isCollect");
    static inline const QString CollectCountKey = QStringLiteral("collectCount");
    using Observer = std::function<void(const QString& key, const QVariant& value)>;

    // The object of the record's photo. A record without a guid gets an object of its own.
    static Pointer photoInfo(const ZRRarUzudOvoPhotoInfo& record);
    static QList<Pointer> photoInfos(const QList<ZRRarUzudOvoPhotoInfo>& records);
    // The records of the objects now (for archives).
    static QList<ZRRarUzudOvoPhotoInfo> records(const QList<Pointer>& photos);

    ~ZRRarUzudOvoSharedPhotoInfo() override;

    const ZRRarUzudOvoPhotoInfo& info() const { return m_info; }

    bool isVote() const { return m_info.isVote; }
    // The counters as integers (an absent or unreadable counter is 0).
    int voteCount() const { return m_info.voteCount.toInt(); }
    bool isCollect() const { return m_info.isCollect; }
    int collectCount() const { return m_info.collectCount.toInt(); }
    void setIsVote(bool isVote);
    void setVoteCount(int count);
    void setIsCollect(bool isCollect);
    void setCollectCount(int count);

    // Same photo: same guid, as the records compare.
    bool isEqualToPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo& other) const { return m_info == other.m_info; }

    // Tells observer the four values at once, then every change of one of them, until the
    // returned connections are disconnected or the receiver goes.
    QList<QMetaObject::Connection> observe(QObject* receiver, Observer observer);

signals:
    void isVoteChanged(bool isVote);
    void voteCountChanged(int count);
    void isCollectChanged(bool isCollect);
    void collectCountChanged(int count);

private:
    explicit ZRRarUzudOvoSharedPhotoInfo(const ZRRarUzudOvoPhotoInfo& record);
    // Takes the record's values, announcing those of the four that change.
    void update(const ZRRarUzudOvoPhotoInfo& record);

    ZRRarUzudOvoPhotoInfo m_info;
};

Q_DECLARE_METATYPE(ZRRarUzudOvoSharedPhotoInfo::Pointer)
