/*
 * Decides when road reports are read aloud and keeps that state across runs. The signals of the
 * two kind switches and the result signals of the nearby and collected stores lead to
 * observedChanged(), which stops the read-out and, with the master on, calls
 * playRoadConditionVoice() to rebuild the queue and speak it. shareInstance() restores the
 * archived state before it connects these signals, and saveToDisk() writes what archive() gathers.
 */
#include "app/ZRRoadConditionAppData.h"

#include "app/AppLogging.h"
#include "app/ZRAppCache.h"
#include "app/ZRRoadConditionArchive.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/SpeechSynthesizer.h"

#include <QMetaProperty>

namespace zrroadconditionappdata {

// The request parameters as their properties' values, and back.
QVariantMap propertiesOf(const GWInterfaceParams* params)
{
    // Null parameters become an empty map, and paramsFrom() turns an empty map back into null, so
    // a store without parameters is restored without them.
    return params ? params->propertyValues() : QVariantMap();
}

template <typename Params>
std::shared_ptr<Params> paramsFrom(const QVariantMap& map)
{
    if (map.isEmpty())
        return nullptr;
    auto params = std::make_shared<Params>();
    params->setPropertyValues(map);
    return params;
}

} // namespace zrroadconditionappdata

ZRRoadConditionAppData& ZRRoadConditionAppData::shareInstance()
{
    static ZRRoadConditionAppData* state = [] {
        auto* s = new ZRRoadConditionAppData;
        const QVariant stored = ZRAppCache::shareInstance().objectForKey(ArchiveKey);
        // Nothing stored, or a value of another type, leaves the defaults: all switches off.
        if (stored.metaType() == QMetaType::fromType<ZRRoadConditionArchive>())
            s->restore(stored.value<ZRRoadConditionArchive>());
        // Connected after restore(), so the signals its setters emit do not reach
        // observedChanged().
        s->addObserverForRoadCondition();
        auto& center = platform::NotificationCenter::defaultCenter();
        const auto save = [s](const platform::Notification&) { s->saveToDisk(); };
        center.addObserver(platform::Application::DidEnterBackgroundNotification, s, save);
        center.addObserver(platform::Application::WillTerminateNotification, s, save);
        return s;
    }();
    return *state;
}

ZRRoadConditionAppData::ZRRoadConditionAppData(QObject* parent)
    : QObject(parent)
{
}

ZRRoadConditionAppData::~ZRRoadConditionAppData()
{
    removeObserverForRoadCondition();
}

// The new value is stored before the kinds are switched. Their setters then find the master
// already changed, which ends the mutual calls, and observedChanged(), run by their signals, does
// not restart speech during a switch-off.
void ZRRoadConditionAppData::setVoiceBroadcastEnabled(bool enabled)
{
    if (enabled != m_voiceBroadcastEnabled) {
        m_voiceBroadcastEnabled = enabled;
        // Not met when a kind's setter turned the master on, since that kind is already stored as
        // on; the other kind then stays off.
        if (enabled && !m_customRoadBroadcastEnabled && !m_nearbyRoadBroadcastEnabled) {
            setCustomRoadBroadcastEnabled(true);
            setNearbyRoadBroadcastEnabled(true);
        } else if (!enabled) {
            if (m_customRoadBroadcastEnabled)
                setCustomRoadBroadcastEnabled(false);
            // With the custom kind off by now, this setter calls back with false; the master is
            // unchanged then, so that call only emits its signal once more.
            if (m_nearbyRoadBroadcastEnabled)
                setNearbyRoadBroadcastEnabled(false);
        }
    }
    emit voiceBroadcastEnabledChanged(m_voiceBroadcastEnabled);
}

// Example: with all three off, true sets this kind, then the master, and leaves the nearby kind
// off. The signal comes last, so observedChanged() sees the master already adjusted.
void ZRRoadConditionAppData::setCustomRoadBroadcastEnabled(bool enabled)
{
    if (enabled != m_customRoadBroadcastEnabled) {
        m_customRoadBroadcastEnabled = enabled;
        if (enabled && !m_voiceBroadcastEnabled)
            setVoiceBroadcastEnabled(true);
        else if (!enabled && !m_nearbyRoadBroadcastEnabled)
            setVoiceBroadcastEnabled(false);
    }
    emit customRoadBroadcastEnabledChanged(m_customRoadBroadcastEnabled);
}

void ZRRoadConditionAppData::setNearbyRoadBroadcastEnabled(bool enabled)
{
    if (enabled != m_nearbyRoadBroadcastEnabled) {
        m_nearbyRoadBroadcastEnabled = enabled;
        if (enabled && !m_voiceBroadcastEnabled)
            setVoiceBroadcastEnabled(true);
        else if (!enabled && !m_customRoadBroadcastEnabled)
            setVoiceBroadcastEnabled(false);
    }
    emit nearbyRoadBroadcastEnabledChanged(m_nearbyRoadBroadcastEnabled);
}

// The guarded pointer turns null if the store is destroyed elsewhere, and the next call then makes
// a new one.
ZRNearbyRoadConditionInterfaceStore* ZRRoadConditionAppData::nearbyRoadConditionStore()
{
    if (!m_nearbyStore)
        m_nearbyStore = new ZRNearbyRoadConditionInterfaceStore(this);
    return m_nearbyStore;
}

ZRUserCollectRoadConditionInterfaceStore* ZRRoadConditionAppData::userCollectionRoadConditionStore()
{
    if (!m_collectedStore)
        m_collectedStore = new ZRUserCollectRoadConditionInterfaceStore(this);
    return m_collectedStore;
}

ZRAllRoadConditionInterfaceStore* ZRRoadConditionAppData::allRoadConditionStore()
{
    if (!m_allStore)
        m_allStore = new ZRAllRoadConditionInterfaceStore(this);
    return m_allStore;
}

// A store that already has a parent stays with it. The store held before is not deleted here.
void ZRRoadConditionAppData::setNearbyRoadConditionStore(ZRNearbyRoadConditionInterfaceStore* store)
{
    if (store && !store->parent())
        store->setParent(this);
    m_nearbyStore = store;
}

void ZRRoadConditionAppData::setUserCollectionRoadConditionStore(ZRUserCollectRoadConditionInterfaceStore* store)
{
    if (store && !store->parent())
        store->setParent(this);
    m_collectedStore = store;
}

void ZRRoadConditionAppData::setAllRoadConditionStore(ZRAllRoadConditionInterfaceStore* store)
{
    if (store && !store->parent())
        store->setParent(this);
    m_allStore = store;
}

// Connects to the stores held at the time of the call, making them if absent, so it has to run
// again to observe a replacement. Dropping the old connections first keeps a repeated call from
// running observedChanged() twice per change. The store of all reports is left out, as the
// read-out takes nothing from it.
void ZRRoadConditionAppData::addObserverForRoadCondition()
{
    removeObserverForRoadCondition();
    m_observations = {
        connect(this, &ZRRoadConditionAppData::customRoadBroadcastEnabledChanged, this,
                &ZRRoadConditionAppData::observedChanged),
        connect(this, &ZRRoadConditionAppData::nearbyRoadBroadcastEnabledChanged, this,
                &ZRRoadConditionAppData::observedChanged),
        connect(userCollectionRoadConditionStore(), &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                &ZRRoadConditionAppData::observedChanged),
        connect(nearbyRoadConditionStore(), &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                &ZRRoadConditionAppData::observedChanged),
    };
}

void ZRRoadConditionAppData::removeObserverForRoadCondition()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
}

void ZRRoadConditionAppData::observedChanged()
{
    const bool voice = m_voiceBroadcastEnabled;
    stopRoadConditionVoice();
    if (voice)
        playRoadConditionVoice();
}

// Uses the member rather than speechSynthesizer(), so stopping does not create an engine. The
// signal goes out even when nothing was being spoken.
void ZRRoadConditionAppData::stopRoadConditionVoice()
{
    m_roadConditionsToBePlayed.clear();
    if (m_synthesizer)
        m_synthesizer->stop();
    emit readOutStopped();
}

// A record with any other infoType is refused, so it needs the mark that
// allRoadconditionToBePlayed() sets.
bool ZRRoadConditionAppData::canPlayRoadConditionInfo(const ZRRoadConditionBroadcastInfo& record) const
{
    return (record.infoType == 1 && m_customRoadBroadcastEnabled)
        || (record.infoType == 2 && m_nearbyRoadBroadcastEnabled);
}

QVariantList ZRRoadConditionAppData::allRoadconditionToBePlayed()
{
    QVariantList queue;
    // Marks first, then copies, so that the queued copies carry infoType. The marking must not
    // publish the store's data, or observedChanged() would start the read-out again from inside
    // it. With both kinds on, 2 collected and 3 nearby records give a queue of five, marked 1, 1,
    // 2, 2, 2.
    const auto take = [&queue](ZRInterfaceDataStore* store, int infoType) {
        // The mark goes on the held records too, as on the shared ones.
        store->updateRecordsInPlace([infoType](QVariant& value) {
            if (ZRRoadConditionBroadcastInfo* record = ZRRoadConditionBroadcastInfo::reportIn(value))
                record->infoType = infoType;
        });
        queue += store->interfaceResultData();
    };
    if (m_customRoadBroadcastEnabled)
        take(userCollectionRoadConditionStore(), 1);
    if (m_nearbyRoadBroadcastEnabled)
        take(nearbyRoadConditionStore(), 2);
    return queue;
}

void ZRRoadConditionAppData::playRoadConditionVoice()
{
    if (!m_voiceBroadcastEnabled || !m_needPlayRoadCondition)
        return;
    m_roadConditionsToBePlayed = allRoadconditionToBePlayed();
    QString text;
    for (const QVariant& value : std::as_const(m_roadConditionsToBePlayed)) {
        const ZRRoadConditionBroadcastInfo* record = ZRRoadConditionBroadcastInfo::reportIn(value);
        // A title A with detail B adds " A B". A value that is no report still adds two spaces, so
        // the text is empty only when the queue is.
        text += QLatin1Char(' ') + (record ? record->title : QString()) + QLatin1Char(' ')
            + (record ? record->detail : QString());
    }
    if (text.isEmpty())
        return;
    // Recorded and announced before the engine is checked, so listeners get the text even where
    // nothing can be spoken.
    m_readOutText = text;
    ++m_readOutCount;
    emit readOutStarted(text);
    platform::SpeechSynthesizer* synthesizer = speechSynthesizer();
    if (!synthesizer->isAvailable()) {
        static bool told = false;
        if (!told)
            qCInfo(lcApp) << "road read-out: no speech engine with a Chinese voice; nothing is spoken";
        told = true;
        return;
    }
    synthesizer->say(text);
}

platform::SpeechSynthesizer* ZRRoadConditionAppData::speechSynthesizer()
{
    // Goes through the setter, so a created engine gets the same parent, language, rate and pitch
    // as a given one.
    if (!m_synthesizer)
        setSpeechSynthesizer(platform::SpeechSynthesizer::create());
    return m_synthesizer;
}

void ZRRoadConditionAppData::setSpeechSynthesizer(platform::SpeechSynthesizer* synthesizer)
{
    // Replacing deletes the engine held before; passing the same one again only reapplies the
    // settings. After null, the next speechSynthesizer() call creates one.
    if (m_synthesizer && m_synthesizer != synthesizer)
        delete m_synthesizer.data();
    m_synthesizer = synthesizer;
    if (!synthesizer)
        return;
    synthesizer->setParent(this);
    // rate = minimum + (maximum - minimum) x fraction, on the synthesizer's -1..1; normal pitch.
    synthesizer->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // -1 + 2 x 0.428 = -0.144, a little below the middle of the range.
    synthesizer->setRate(-1.0 + 2.0 * ReadOutRateFraction);
    synthesizer->setPitch(0.0);
}

// The signal is sent after all three stores are marked, so a listener finds the new mark in each
// of them. Copies already in the read-out queue keep their old one.
void ZRRoadConditionAppData::setRoadConditionCollected(const QVariant& identifier, bool collected)
{
    const auto mark = [&identifier, collected](QVariant& value) {
        ZRRoadConditionBroadcastInfo* record = ZRRoadConditionBroadcastInfo::reportIn(value);
        if (record && ZRRoadConditionBroadcastInfo::sameIdentifier(record->identifier, identifier))
            record->isCollected = collected ? 1 : 0;
    };
    nearbyRoadConditionStore()->updateRecordsInPlace(mark);
    userCollectionRoadConditionStore()->updateRecordsInPlace(mark);
    allRoadConditionStore()->updateRecordsInPlace(mark);
    emit roadConditionCollectedChanged(identifier, collected);
}

ZRRoadConditionArchive ZRRoadConditionAppData::archive()
{
    using zrroadconditionappdata::propertiesOf;
    ZRRoadConditionArchive archive;
    archive.needPlayRoadCondition = m_needPlayRoadCondition;
    archive.voiceBroadcastEnabled = m_voiceBroadcastEnabled;
    archive.customRoadBroadcastEnabled = m_customRoadBroadcastEnabled;
    archive.nearbyRoadBroadcastEnabled = m_nearbyRoadBroadcastEnabled;
    archive.nearbyRecords = nearbyRoadConditionStore()->interfaceResultData();
    archive.nearbyParams = propertiesOf(nearbyRoadConditionStore()->params().get());
    archive.collectedRecords = userCollectionRoadConditionStore()->interfaceResultData();
    archive.collectedParams = propertiesOf(userCollectionRoadConditionStore()->params().get());
    archive.allRecords = allRoadConditionStore()->interfaceResultData();
    archive.allParams = propertiesOf(allRoadConditionStore()->params().get());
    archive.roadConditionsToBePlayed = m_roadConditionsToBePlayed;
    return archive;
}

// The coupled setters still end at the archived switches. With master on, custom off and nearby
// on, starting from all off, the first call turns both kinds on, the second turns custom off while
// nearby holds the master on, and the third changes nothing.
void ZRRoadConditionAppData::restore(const ZRRoadConditionArchive& archive)
{
    using zrroadconditionappdata::paramsFrom;
    setVoiceBroadcastEnabled(archive.voiceBroadcastEnabled);
    setCustomRoadBroadcastEnabled(archive.customRoadBroadcastEnabled);
    setNearbyRoadBroadcastEnabled(archive.nearbyRoadBroadcastEnabled);
    // Cleared whatever the archive says, and before the records are set, so that setting them
    // cannot start the read-out.
    m_needPlayRoadCondition = false;
    nearbyRoadConditionStore()->setDataStore(archive.nearbyRecords);
    nearbyRoadConditionStore()->setParams(paramsFrom<ZRNearbyRoadConditionInterfaceParams>(archive.nearbyParams));
    userCollectionRoadConditionStore()->setDataStore(archive.collectedRecords);
    userCollectionRoadConditionStore()->setParams(paramsFrom<ZRUserCollectionInterfaceParams>(archive.collectedParams));
    allRoadConditionStore()->setDataStore(archive.allRecords);
    allRoadConditionStore()->setParams(paramsFrom<ZRRoadConditionBroadcastInterfaceParams>(archive.allParams));
    // Set after the switches, whose signals, once observed, empty the queue through
    // stopRoadConditionVoice().
    m_roadConditionsToBePlayed = archive.roadConditionsToBePlayed;
}

void ZRRoadConditionAppData::saveToDisk()
{
    ZRAppCache::shareInstance().saveObject(QVariant::fromValue(archive()), ArchiveKey);
}
