#pragma once

#include "services/platformserver/ZRAllRoadConditionInterfaceStore.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceStore.h"
#include "services/platformserver/ZRUserCollectRoadConditionInterfaceStore.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class ZRRoadConditionArchive;
namespace platform {
class SpeechSynthesizer;
}

// The one road-condition state: the read-out's three switches, whether a page wants the
// read-out now, the three stores every road page shares (made on first read), and the read-out's
// queue. Restored from the application cache (needPlayRoadCondition false after a restore) and
// saved there on every entry into the background and at termination.
//
// Switches: each setter call is announced (its signal), also when the value stays; a change
// couples the others so that the master is on exactly while one kind is on (the master on with
// both kinds off turns both on, off turns both off; a kind on turns the master on, the last kind
// off turns it off). Every change of the two kinds or of the nearby or collected records stops
// the read-out and, while the master is on, starts it again.
//
// Records are values here: the collected mark of a report lives in each store's copy and is
// changed everywhere by setRoadConditionCollected(), which announces it by identifier to every
// cell that shows that report.
class ZRRoadConditionAppData : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool voiceBroadcastEnabled READ voiceBroadcastEnabled WRITE setVoiceBroadcastEnabled NOTIFY
                   voiceBroadcastEnabledChanged)
    Q_PROPERTY(bool customRoadBroadcastEnabled READ customRoadBroadcastEnabled WRITE setCustomRoadBroadcastEnabled
                   NOTIFY customRoadBroadcastEnabledChanged)
    Q_PROPERTY(bool nearbyRoadBroadcastEnabled READ nearbyRoadBroadcastEnabled WRITE setNearbyRoadBroadcastEnabled
                   NOTIFY nearbyRoadBroadcastEnabledChanged)
    Q_PROPERTY(bool needPlayRoadCondition READ needPlayRoadCondition WRITE setNeedPlayRoadCondition)
public:
    static inline const QString ArchiveKey = QStringLiteral("ZRRoadConditionAppData");

    static ZRRoadConditionAppData& shareInstance();
    explicit ZRRoadConditionAppData(QObject* parent = nullptr);
    ~ZRRoadConditionAppData() override;

    bool voiceBroadcastEnabled() const { return m_voiceBroadcastEnabled; }
    bool customRoadBroadcastEnabled() const { return m_customRoadBroadcastEnabled; }
    bool nearbyRoadBroadcastEnabled() const { return m_nearbyRoadBroadcastEnabled; }
    bool needPlayRoadCondition() const { return m_needPlayRoadCondition; }
    void setVoiceBroadcastEnabled(bool enabled);
    void setCustomRoadBroadcastEnabled(bool enabled);
    void setNearbyRoadBroadcastEnabled(bool enabled);
    void setNeedPlayRoadCondition(bool need) { m_needPlayRoadCondition = need; }

    // The stores (the state owns them); the setters only replace the reference.
    ZRNearbyRoadConditionInterfaceStore* nearbyRoadConditionStore();
    ZRUserCollectRoadConditionInterfaceStore* userCollectionRoadConditionStore();
    ZRAllRoadConditionInterfaceStore* allRoadConditionStore();
    void setNearbyRoadConditionStore(ZRNearbyRoadConditionInterfaceStore* store);
    void setUserCollectionRoadConditionStore(ZRUserCollectRoadConditionInterfaceStore* store);
    void setAllRoadConditionStore(ZRAllRoadConditionInterfaceStore* store);

    void addObserverForRoadCondition();
    void removeObserverForRoadCondition();

    // Empties the queue and stops speaking at once.
    void stopRoadConditionVoice();
    // While the master is on and a page wants it: queues the playable reports (collected ones
    // with infoType 1 when that kind is on, then nearby ones with infoType 2) and speaks one
    // utterance of " title detail" for each, in Mandarin. Without an engine or a Chinese voice
    // nothing is spoken (one console line per run).
    void playRoadConditionVoice();
    bool canPlayRoadConditionInfo(const ZRRoadConditionBroadcastInfo& record) const;
    QVariantList allRoadconditionToBePlayed();
    QVariantList roadConditionsToBePlayed() const { return m_roadConditionsToBePlayed; }
    // The text of the last utterance made, and how many were made.
    QString readOutText() const { return m_readOutText; }
    int readOutCount() const { return m_readOutCount; }

    // The read-out's synthesizer, made on first use; a test may give its own first (the state
    // takes it).
    platform::SpeechSynthesizer* speechSynthesizer();
    void setSpeechSynthesizer(platform::SpeechSynthesizer* synthesizer);
    // The rate of the read-out on the synthesizer's -1..1.
    static constexpr double ReadOutRateFraction = 0.428;

    // Marks every held copy of the report with this identifier (in the three stores) collected
    // or not, without a publication of the stores, and announces it.
    void setRoadConditionCollected(const QVariant& identifier, bool collected);

    // The state as archived, and a state made from an archive (the switches set through their
    // setters, needPlayRoadCondition false).
    ZRRoadConditionArchive archive();
    void restore(const ZRRoadConditionArchive& archive);
    void saveToDisk();

signals:
    void voiceBroadcastEnabledChanged(bool enabled);
    void customRoadBroadcastEnabledChanged(bool enabled);
    void nearbyRoadBroadcastEnabledChanged(bool enabled);
    // The read-out's text, when an utterance starts; and its stop.
    void readOutStarted(const QString& text);
    void readOutStopped();
    void roadConditionCollectedChanged(const QVariant& identifier, bool collected);

private:
    void observedChanged();

    bool m_voiceBroadcastEnabled = false;
    bool m_customRoadBroadcastEnabled = false;
    bool m_nearbyRoadBroadcastEnabled = false;
    bool m_needPlayRoadCondition = false;
    QPointer<ZRNearbyRoadConditionInterfaceStore> m_nearbyStore;
    QPointer<ZRUserCollectRoadConditionInterfaceStore> m_collectedStore;
    QPointer<ZRAllRoadConditionInterfaceStore> m_allStore;
    QList<QMetaObject::Connection> m_observations;
    QVariantList m_roadConditionsToBePlayed;
    QPointer<platform::SpeechSynthesizer> m_synthesizer;
    QString m_readOutText;
    int m_readOutCount = 0;
};
