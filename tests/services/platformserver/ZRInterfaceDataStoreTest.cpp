/*
 * Checks how a store of QVariant records changes its list and when it announces a change.
 * Appending skips records already present, pushing puts records in front, and removal takes out
 * equal ones; a call that leaves the list as it was sends no signal. City records serve as
 * samples, built and read back by their codes so that expected lists are plain text. The steps of
 * the first test share one store, so their order matters: each starts from the list the previous
 * one left.
 */
#include "services/platformserver/ZRInterfaceDataStore.h"
#include "services/platformserver/ZRCityInfo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

QVariant city(const char* code)
{
    ZRCityInfo c;
    c.cityCode = QString::fromLatin1(code);
    return QVariant::fromValue(c);
}

QStringList codes(const QVariantList& records)
{
    QStringList list;
    for (const QVariant& r : records)
        list.append(r.value<ZRCityInfo>().cityCode);
    return list;
}

} // namespace

TEST(ZRInterfaceDataStore, EachMutationNotifiesOnceAndOnlyWhenSomethingChanges)
{
    const QVariant A = city("A"), B = city("B"), C = city("C"), X = city("X");
    struct Step {
        const char* name;
        std::function<void(ZRInterfaceDataStore&)> mutate;
        QStringList expected;
        int notifications;
    };
    const Step steps[] = {
        {"append nothing", [](auto& s) { s.dataStoreAppendData({}); }, {}, 0},
        {"append with a duplicate",
         [&](auto& s) {
             // The second A is a duplicate within the same array, so the filter has to see records
             // added earlier in the call.
             s.dataStoreAppendData({A, B, A});
         },
         {"A", "B"},
         1},
        {"append stored records",
         [&](auto& s) {
             s.dataStoreAppendData({B, A});
         },
         {"A", "B"},
         0},
        {"push one", [&](auto& s) { s.dataStorePushData({C}); }, {"C", "A", "B"}, 1},
        {"push stored only",
         [&](auto& s) {
             s.dataStorePushData({C, A});
         },
         {"C", "A", "B"},
         0},
        {"remove unknown", [&](auto& s) { s.dataStoreRemoveData({X}); }, {"C", "A", "B"}, 0},
        {"remove two",
         [&](auto& s) {
             s.dataStoreRemoveData({C, B, X});
         },
         {"A"},
         1},
        {"push without filtering",
         [&](auto& s) {
             // C is not stored, so the whole array goes in front, A included: {A} becomes {A, C,
             // A}. Pushing {C, A} earlier changed nothing because both were stored.
             s.dataStorePushData({A, C});
         },
         {"A", "C", "A"},
         1},
        {"remove every equal record", [&](auto& s) { s.dataStoreRemoveData({A}); }, {"C"}, 1},
    };
    ZRInterfaceDataStore store;
    QSignalSpy spy(&store, &ZRInterfaceDataStore::interfaceResultDataChanged);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared for each step, so the count is that step's own.
        spy.clear();
        step.mutate(store);
        EXPECT_EQ(codes(store.interfaceResultData()), step.expected);
        EXPECT_EQ(spy.count(), step.notifications);
    }
}

TEST(ZRInterfaceDataStore, ResultDataIsASnapshotAndQueriesMatchByEquality)
{
    ZRInterfaceDataStore store;
    store.dataStoreAppendData({city("A"), city("B")});
    const QVariantList before = store.interfaceResultData();
    store.dataStoreAppendData({city("C")});
    EXPECT_EQ(before.size(), 2);
    // For an empty array "all" holds and "any" does not.
    EXPECT_TRUE(store.dataStroeContainsAllDataInArray({}));
    EXPECT_FALSE(store.dataStroeContainsAnyDataInArray({}));
    EXPECT_TRUE(store.dataStroeContainsAllDataInArray({city("A"), city("C")}));
    EXPECT_FALSE(store.dataStroeContainsAllDataInArray({city("A"), city("D")}));
    EXPECT_TRUE(store.dataStroeContainsAnyDataInArray({city("D"), city("B")}));
    EXPECT_TRUE(store.currentPagePageString().isEmpty());
}
