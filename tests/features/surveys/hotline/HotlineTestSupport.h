#pragma once

#include "features/surveys/hotline/QNHotlineGroup.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tools/standin/HotlineApiStandIn.h"
#include "tools/standin/StationApiStandIn.h"

#include <QJsonArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hotlinetest {

// A loopback station with the stand-in's hotline actions, user 7 known to it, a fresh hotline
// database in a temporary folder and the network forced reachable.
class HotlineStation : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void setOnline(bool online);
    static void logIn();
    QList<standin::HttpRequest> requestsTo(const QString& modulePath) const;
    // The stand-in's hotline actions over the tests' own directory (see FixtureItems).
    void installHotlines();
    // Answers "hotline/list" with these items from now on.
    void answerList(const QJsonArray& items);
    // An item of the answer.
    static QJsonObject item(int id, const QString& name, const QString& tel, const QString& group, int status = 1);
    // "group: name tel, name tel | group: …" of a directory.
    static QString describe(const QNHotlineDirectory& directory);

    QTemporaryDir folder;
    QString databasePath;
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    standin::HotlineApiStandIn* hotlines = nullptr;
};

} // namespace hotlinetest
