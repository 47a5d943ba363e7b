// The road state: coupled switches announced on every call, the read-out's queue and text
// restarted by every observed change, the collected mark shared by identifier, and the archive
// in the application cache.
#include "app/ZRRoadConditionAppData.h"
#include "app/ZRAppCache.h"
#include "app/ZRRoadConditionArchive.h"
#include "platform/SpeechSynthesizer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// Field order is master, custom, nearby, and the tables below rely on it: {true, false, true}
// means the master and the nearby kind are on.
struct Switches {
    bool voice, custom, nearby;
    bool operator==(const Switches&) const = default;
};

Switches switchesOf(const ZRRoadConditionAppData& state)
{
    return {state.voiceBroadcastEnabled(), state.customRoadBroadcastEnabled(), state.nearbyRoadBroadcastEnabled()};
}

// Only states that obey the coupling can be set up. {true, false, false} would end with all three
// on, because the master turns both kinds on when neither is, and {false, true, false} would end
// with all off.
void setSwitches(ZRRoadConditionAppData& state, Switches s)
{
    // Kinds first, so the master follows them as in use.
    state.setCustomRoadBroadcastEnabled(s.custom);
    state.setNearbyRoadBroadcastEnabled(s.nearby);
    state.setVoiceBroadcastEnabled(s.voice);
}

// The variant holds the concrete Record type, which the archive test checks after a restore.
// infoType and hasPlayedVoice are left alone here; a test that needs particular values sets them
// itself.
template <typename Record>
QVariant report(int id, const QString& title, const QString& detail)
{
    Record record;
    record.identifier = id;
    record.title = title;
    record.detail = detail;
    return QVariant::fromValue(record);
}

// A synthesizer that records what it is asked: the utterances and the stops, in order.
class RecordingSynthesizer : public platform::SpeechSynthesizer {
public:
    // With false, say and stop are still recorded, so an utterance made in spite of a missing
    // voice would show up in calls.
    explicit RecordingSynthesizer(bool available = true)
        : m_available(available)
    {
    }
    bool isAvailable() const override { return m_available; }
    void setLocale(const QLocale& locale) override { m_locale = locale; }
    QLocale locale() const override { return m_locale; }
    // Settings are stored but not added to calls, so tests can compare the whole list against says
    // and stops alone.
    void setRate(double rate) override { m_rate = rate; }
    double rate() const override { return m_rate; }
    void setPitch(double pitch) override { m_pitch = pitch; }
    double pitch() const override { return m_pitch; }
    void say(const QString& text) override
    {
        // No separator is added, since the read-out text itself begins with a space: " A a" is
        // recorded as "say A a".
        calls << QStringLiteral("say") + text;
        // Speech never finishes by itself here; the state stays Speaking until stop is called.
        m_state = State::Speaking;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        m_state = State::Ready;
    }
    State state() const override { return m_state; }

    // The pattern is anchored so that an entry counts by its prefix, not by a "say" somewhere
    // inside the text.
    QStringList says() const { return calls.filter(QRegularExpression(QStringLiteral("^say"))); }
    QStringList calls;

private:
    bool m_available;
    QLocale m_locale;
    double m_rate = 0;
    // Starts away from the 0.0 that the synthesizer test expects, so that check passes only if the
    // pitch was really set.
    double m_pitch = 1;
    State m_state = State::Ready;
};

} // namespace

TEST(ZRRoadConditionAppData, SwitchesCoupleSoTheMasterIsOnExactlyWhileAKindIs)
{
    // Each before state must already satisfy the coupling, or setSwitches cannot produce it. The
    // first and last rows differ on purpose: the master turns on both kinds when none is on, but
    // leaves custom off when nearby is already on.
    const struct {
        const char* name;
        Switches before;
        std::function<void(ZRRoadConditionAppData&)> set;
        Switches after;
    } cases[] = {
        {"master on from all off",
         {false, false, false},
         [](auto& s) { s.setVoiceBroadcastEnabled(true); },
         {true, true, true}},
        {"master off", {true, true, false}, [](auto& s) { s.setVoiceBroadcastEnabled(false); }, {false, false, false}},
        {"a kind on turns the master on",
         {false, false, false},
         [](auto& s) { s.setNearbyRoadBroadcastEnabled(true); },
         {true, false, true}},
        {"the last kind off",
         {true, true, false},
         [](auto& s) { s.setCustomRoadBroadcastEnabled(false); },
         {false, false, false}},
        {"one of two kinds off",
         {true, true, true},
         [](auto& s) { s.setNearbyRoadBroadcastEnabled(false); },
         {true, true, false}},
        {"master on keeps the kind that is on",
         {true, false, true},
         [](auto& s) { s.setVoiceBroadcastEnabled(true); },
         {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZRRoadConditionAppData state;
        setSwitches(state, c.before);
        // Confirms the starting point, so that a failure in the setup is not mistaken for one in
        // the setter under test.
        ASSERT_EQ(switchesOf(state), c.before);
        c.set(state);
        EXPECT_EQ(switchesOf(state), c.after);
    }
    // Every setter call is announced, the unchanged ones too; the nested calls come first.
    ZRRoadConditionAppData state;
    QStringList announced;
    QObject::connect(&state, &ZRRoadConditionAppData::voiceBroadcastEnabledChanged,
                     [&](bool on) { announced << QStringLiteral("voice %1").arg(on); });
    QObject::connect(&state, &ZRRoadConditionAppData::customRoadBroadcastEnabledChanged,
                     [&](bool on) { announced << QStringLiteral("custom %1").arg(on); });
    QObject::connect(&state, &ZRRoadConditionAppData::nearbyRoadBroadcastEnabledChanged,
                     [&](bool on) { announced << QStringLiteral("nearby %1").arg(on); });
    // From all off, the master switches both kinds on before announcing itself. "voice 1" appears
    // once, so the nested kind calls do not announce the master again.
    state.setVoiceBroadcastEnabled(true);
    EXPECT_EQ(announced, (QStringList{"custom 1", "nearby 1", "voice 1"}));
    announced.clear();
    // The kinds are already on, so there are no nested calls and just the master's own
    // announcement is left.
    state.setVoiceBroadcastEnabled(true);
    EXPECT_EQ(announced, QStringList{"voice 1"});
}

TEST(ZRRoadConditionAppData, EveryObservedChangeRestartsTheReadOutOfThePlayableReports)
{
    ZRRoadConditionAppData state;
    auto* speech = new RecordingSynthesizer;
    // The test never deletes the synthesizer and keeps the raw pointer only to inspect it, so it
    // must be read while state is alive.
    state.setSpeechSynthesizer(speech);
    state.addObserverForRoadCondition();
    state.userCollectionRoadConditionStore()->dataStoreAppendData(
        {report<ZRRoadConditionBroadcastDetailInfo>(1, "A", "a")});
    // Nothing is read while no page wants it.
    state.setVoiceBroadcastEnabled(true);
    EXPECT_EQ(state.readOutCount(), 0);

    // The wish to play starts nothing by itself: the read-out count is still only 1 after the
    // append that follows.
    state.setNeedPlayRoadCondition(true);
    QSignalSpy stops(&state, &ZRRoadConditionAppData::readOutStopped);
    // Two reports in a single append make one observed change, hence one stop and one read-out
    // rather than two.
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(2, "B", "b"),
                                                           report<ZRNearbyRoadConditionBroadcastInfo>(3, {}, {})});
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(state.readOutCount(), 1);
    // Collected first, then nearby; a report without title and detail still adds two spaces.
    EXPECT_EQ(state.readOutText(), QStringLiteral(" A a B b  "));
    const QVariantList queue = state.roadConditionsToBePlayed();
    ASSERT_EQ(queue.size(), 3);
    // report() does not set infoType, yet queued collected reports carry 1 and nearby ones 2. The
    // blank report at index 2 is queued like the others.
    EXPECT_EQ(ZRRoadConditionBroadcastInfo::reportIn(queue[0])->infoType, 1);
    EXPECT_EQ(ZRRoadConditionBroadcastInfo::reportIn(queue[2])->infoType, 2);

    // Collected roads off: only the nearby ones.
    state.setCustomRoadBroadcastEnabled(false);
    EXPECT_EQ(state.readOutText(), QStringLiteral(" B b  "));
    // A replacing load restarts the read-out at each of its two publications.
    const int before = state.readOutCount();
    // The store's own list is passed, so everything goes. With collected roads off as well, the
    // queue is empty and this publication stops the speech without starting a new read-out.
    state.nearbyRoadConditionStore()->dataStoreRemoveData(state.nearbyRoadConditionStore()->interfaceResultData());
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(4, "C", "c")});
    EXPECT_EQ(state.readOutCount(), before + 1); // the empty list has nothing to read
    EXPECT_EQ(state.readOutText(), QStringLiteral(" C c"));
    // The master off stops it and reads nothing new.
    state.setVoiceBroadcastEnabled(false);
    // Switching the master off switches both kinds off, which leaves neither store to read from.
    EXPECT_TRUE(state.roadConditionsToBePlayed().isEmpty());
    EXPECT_EQ(state.readOutCount(), before + 1);
    // One utterance for each counted read-out: the count was 1 after the first append, 2 after
    // collected roads went off (the value in before), and 3 after C was added.
    EXPECT_EQ(speech->says(), (QStringList{"say A a B b  ", "say B b  ", "say C c"}));
    EXPECT_EQ(speech->calls.last(), "stop");
    EXPECT_EQ(speech->state(), platform::SpeechSynthesizer::State::Ready);
}

TEST(ZRRoadConditionAppData, TheSynthesizerIsStoppedAndRestartedByEveryAnnouncement)
{
    ZRRoadConditionAppData state;
    auto* speech = new RecordingSynthesizer;
    state.setSpeechSynthesizer(speech);
    // Mandarin, the rate 0.428 of the way from the slowest to the fastest, the normal pitch.
    EXPECT_EQ(speech->locale().language(), QLocale::Chinese);
    // The scale runs from -1 to 1, so 0.428 of the way is -1 + 2 * 0.428 = -0.144.
    EXPECT_DOUBLE_EQ(speech->rate(), -0.144);
    EXPECT_DOUBLE_EQ(speech->pitch(), 0.0);
    state.addObserverForRoadCondition();
    state.setNeedPlayRoadCondition(true);
    state.setVoiceBroadcastEnabled(true); // custom on, nearby on: two announcements of kinds
    // One stop for each kind that the master switched on. The exact list also shows that
    // installing the synthesizer, adding the observer, setting the wish and the master's own
    // announcement record no call.
    EXPECT_EQ(speech->calls, (QStringList{"stop", "stop"})) << "both stores are empty: nothing is said";

    state.userCollectionRoadConditionStore()->dataStoreAppendData(
        {report<ZRRoadConditionBroadcastDetailInfo>(1, "A", "a")});
    speech->calls.clear();
    // An unchanged switch is announced too and restarts the read-out from the beginning.
    state.setNearbyRoadBroadcastEnabled(true);
    EXPECT_EQ(speech->calls, (QStringList{"stop", "say A a"}));

    // A nearby reload: removal then append, each a restart; the second utterance replaces the first.
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(2, "B", "b")});
    speech->calls.clear();
    state.nearbyRoadConditionStore()->dataStoreRemoveData(state.nearbyRoadConditionStore()->interfaceResultData());
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(3, "C", "c")});
    // After the removal only the collected report is left, so "A a" is said alone; the append then
    // stops that and reads the longer text from its beginning.
    EXPECT_EQ(speech->calls, (QStringList{"stop", "say A a", "stop", "say A a C c"}));

    // The page gone: changes stop the speech and say nothing.
    state.setNeedPlayRoadCondition(false);
    // Cleared after the wish is withdrawn, so whatever that call itself does to the synthesizer is
    // not checked here.
    speech->calls.clear();
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(4, "D", "d")});
    EXPECT_EQ(speech->calls, QStringList{"stop"});
}

TEST(ZRRoadConditionAppData, WithoutAChineseVoiceNothingIsSpokenAndTheSwitchesStay)
{
    ZRRoadConditionAppData state;
    auto* speech = new RecordingSynthesizer(false);
    state.setSpeechSynthesizer(speech);
    state.addObserverForRoadCondition();
    state.setNeedPlayRoadCondition(true);
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(2, "B", "b")});
    state.setVoiceBroadcastEnabled(true);
    // Looks at the utterances and not at all calls, because stops are allowed even without a
    // voice.
    EXPECT_TRUE(speech->says().isEmpty());
    // The text is still composed when it cannot be spoken. The collected kind is on too, but its
    // empty store adds nothing.
    EXPECT_EQ(state.readOutText(), " B b");
    EXPECT_TRUE(state.voiceBroadcastEnabled());
    EXPECT_TRUE(state.customRoadBroadcastEnabled());
    EXPECT_TRUE(state.nearbyRoadBroadcastEnabled());
}

TEST(ZRRoadConditionAppData, ARestoreSpeaksNothing)
{
    ZRRoadConditionAppData saved;
    saved.setVoiceBroadcastEnabled(true);
    saved.setNeedPlayRoadCondition(true);
    saved.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(2, "B", "b")});
    ZRRoadConditionAppData state;
    auto* speech = new RecordingSynthesizer;
    state.setSpeechSynthesizer(speech);
    // Restored before the observer is added, the order under test: neither step may start speech,
    // although the archive brings an enabled master and a readable report.
    state.restore(saved.archive());
    state.addObserverForRoadCondition();
    EXPECT_TRUE(speech->says().isEmpty());
    EXPECT_TRUE(state.voiceBroadcastEnabled());
    EXPECT_FALSE(state.needPlayRoadCondition());
}

TEST(ZRRoadConditionAppData, TheCollectedMarkChangesInEveryStoreAndIsAnnouncedByIdentifier)
{
    ZRRoadConditionAppData state;
    state.addObserverForRoadCondition();
    // Identifier 7 is put in two stores under different record types, and 8 serves as the one that
    // must stay unmarked.
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(7, "n", {})});
    state.allRoadConditionStore()->dataStoreAppendData(
        {report<ZRRoadConditionBroadcastInfo>(7, "a", {}), report<ZRRoadConditionBroadcastInfo>(8, "b", {})});
    // Both spies are created after the appends, so those publications are not counted.
    QSignalSpy published(state.nearbyRoadConditionStore(), &ZRInterfaceDataStore::interfaceResultDataChanged);
    QSignalSpy announced(&state, &ZRRoadConditionAppData::roadConditionCollectedChanged);
    state.setRoadConditionCollected(QStringLiteral("7"), true);
    // The mark is changed inside the stored reports without publishing the list; a publication
    // would restart a read-out in progress.
    EXPECT_EQ(published.count(), 0);
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced[0][1].toBool(), true);
    EXPECT_TRUE(ZRRoadConditionBroadcastInfo::reportIn(state.nearbyRoadConditionStore()->interfaceResultData()[0])
                    ->isCollectedFlag());
    EXPECT_TRUE(ZRRoadConditionBroadcastInfo::reportIn(state.allRoadConditionStore()->interfaceResultData()[0])
                    ->isCollectedFlag());
    EXPECT_FALSE(ZRRoadConditionBroadcastInfo::reportIn(state.allRoadConditionStore()->interfaceResultData()[1])
                     ->isCollectedFlag());
}

TEST(ZRRoadConditionAppData, TheArchiveKeepsSwitchesStoresAndParametersButNotTheWishToPlay)
{
    ZRRoadConditionAppData state;
    // Turns the master on as well, giving the uneven state {true, false, true}, in which a lost or
    // swapped kind switch would be noticed after the restore.
    state.setNearbyRoadBroadcastEnabled(true);
    state.setNeedPlayRoadCondition(true);
    QVariant nearby = report<ZRNearbyRoadConditionBroadcastInfo>(5, "n", "d");
    // reportIn points into the variant itself, so these writes change the report that is appended
    // below.
    ZRRoadConditionBroadcastInfo::reportIn(nearby)->hasPlayedVoice = true;
    ZRRoadConditionBroadcastInfo::reportIn(nearby)->infoType = 2;
    state.nearbyRoadConditionStore()->dataStoreAppendData({nearby});
    state.userCollectionRoadConditionStore()->dataStoreAppendData(
        {report<ZRRoadConditionBroadcastDetailInfo>(6, "c", {})});
    auto params = std::make_shared<ZRNearbyRoadConditionInterfaceParams>();
    params->latitude = QStringLiteral("24.500000");
    params->distance = QStringLiteral("3");
    // Only the nearby store gets parameters; the collected store has none, and the last check
    // expects that absence to survive too.
    state.nearbyRoadConditionStore()->setParams(params);

    ZRAppCache cache;
    cache.saveObject(QVariant::fromValue(state.archive()), ZRRoadConditionAppData::ArchiveKey);
    // Lets the disk cache finish its queued work before the key is looked up.
    cache.diskCache().waitForPendingWork();
    const QVariant stored = cache.objectForKey(ZRRoadConditionAppData::ArchiveKey);
    // Checked first because value() on a variant of an unrelated type quietly returns a
    // default-constructed archive, and the later checks would then fail for a misleading reason.
    ASSERT_EQ(stored.metaType(), QMetaType::fromType<ZRRoadConditionArchive>());

    ZRRoadConditionAppData restored;
    QSignalSpy reads(&restored, &ZRRoadConditionAppData::readOutStarted);
    restored.restore(stored.value<ZRRoadConditionArchive>());
    EXPECT_EQ(switchesOf(restored), (Switches{true, false, true}));
    EXPECT_FALSE(restored.needPlayRoadCondition());
    EXPECT_EQ(reads.count(), 0);
    const QVariantList records = restored.nearbyRoadConditionStore()->interfaceResultData();
    ASSERT_EQ(records.size(), 1);
    // Reading the record as its concrete type also checks that type: a mismatch would give a
    // default record without the title "n".
    const auto record = records[0].value<ZRNearbyRoadConditionBroadcastInfo>();
    EXPECT_EQ(record.title, QStringLiteral("n"));
    EXPECT_TRUE(record.hasPlayedVoice);
    EXPECT_EQ(record.infoType, 2);
    EXPECT_EQ(restored.userCollectionRoadConditionStore()->interfaceResultData()[0].metaType(),
              QMetaType::fromType<ZRRoadConditionBroadcastDetailInfo>());
    ASSERT_TRUE(restored.nearbyRoadConditionStore()->params());
    EXPECT_EQ(restored.nearbyRoadConditionStore()->params()->latitude, QStringLiteral("24.500000"));
    EXPECT_EQ(restored.nearbyRoadConditionStore()->params()->distance, QStringLiteral("3"));
    EXPECT_FALSE(restored.userCollectionRoadConditionStore()->params());
}
