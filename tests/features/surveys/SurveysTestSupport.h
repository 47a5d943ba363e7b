#pragma once

#include "platform/ManualClock.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/InvestigationApiStandIn.h"
#include "tools/standin/StationApiStandIn.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace surveytest {

// A loopback station with the stand-in's survey actions and web pages, user 7 known to it, a
// key window with a navigation controller, and timers and animations on a manual clock.
class SurveyStation : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void logIn();
    static void setScreenWidth(int width);
    QList<standin::HttpRequest> requestsTo(const QString& modulePath) const;
    // The texts of every HUD shown now.
    static QStringList shownHudTexts() { return testsupport::shownHudTexts(); }
    // Lets pushes, pops and presentations finish.
    void settle() { animations.advance(600); }
    // Pushes a registered page unanimated and lets it load.
    platform::ViewController* push(const QString& className, const QVariantMap& properties = {});

    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    standin::InvestigationApiStandIn* surveys = nullptr;
    platform::ManualClock clock;
    testsupport::ManualAnimationDriver animations{clock};
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* navigation = nullptr;

private:
    QByteArray m_screen;
};

// A row's cell once the table has scrolled it into view (a table makes cells for shown rows only).
inline platform::TableViewCell* shownCell(platform::TableView* table, const platform::IndexPath& indexPath)
{
    table->scrollToRowAtIndexPath(indexPath, platform::TableView::ScrollPosition::None, false);
    return table->cellForRowAtIndexPath(indexPath);
}

} // namespace surveytest
