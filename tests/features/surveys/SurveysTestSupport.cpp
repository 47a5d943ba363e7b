/*
 * Builds the surroundings for the survey page tests and takes them down again: a loopback station
 * with survey answers and web pages, and a window with a navigation stack. SetUp changes state
 * shared by the whole process, namely the clock, the forced network status and perhaps the screen
 * size, and TearDown puts it back and logs out. In between, push() creates pages by class name and
 * sets their properties before they enter the stack.
 */
#include "tests/features/surveys/SurveysTestSupport.h"

#include "platform/ClassRegistry.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/ProgressHUD.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/StandInWebPages.h"

#include <QApplication>

namespace surveytest {

void SurveyStation::SetUp()
{
    // Read before a test can call setScreenWidth(). A null value means the variable was unset,
    // which TearDown tells apart from empty.
    m_screen = qgetenv("CITYMEDIA_SCREEN_SIZE");
    station.keys.passwords.insert(QStringLiteral("7"), QStringLiteral("secret"));
    api = standin::StationApiStandIn::install(station.server, station.keys);
    surveys = standin::InvestigationApiStandIn::install(station.server, *api);
    standin::StandInWebPages::install(station.server);
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                             platform::NetworkStatusMonitor::ForcedStatusSetting);
    platform::Clock::setCurrent(&clock);
    window = std::make_unique<platform::Window>();
    navigation = new platform::NavigationController(new platform::ViewController);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
}

void SurveyStation::TearDown()
{
    // The window goes first and pending events run while the manual clock is still current. The
    // clock is a member, so it must be unset before the fixture dies.
    window->setRootViewController(nullptr);
    window.reset();
    testsupport::processEvents();
    platform::Clock::setCurrent(nullptr);
    stationtest::StationFixture::logOut();
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(
        platform::NetworkStatusMonitor::ForcedStatusSetting);
    if (m_screen.isNull())
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
    else
        qputenv("CITYMEDIA_SCREEN_SIZE", m_screen);
}

void SurveyStation::logIn()
{
    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
}

void SurveyStation::setScreenWidth(int width)
{
    qputenv("CITYMEDIA_SCREEN_SIZE", QByteArray::number(width) + (width == 320 ? "x568" : "x667"));
}

QList<standin::HttpRequest> SurveyStation::requestsTo(const QString& modulePath) const
{
    return station.server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
}

platform::ViewController* SurveyStation::push(const QString& className, const QVariantMap& properties)
{
    platform::ViewController* page = platform::ClassRegistry::shared().create(className);
    EXPECT_NE(page, nullptr) << qPrintable(className);
    if (!page)
        return nullptr;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        page->setProperty(it.key().toUtf8().constData(), it.value());
    navigation->pushViewController(page, false);
    testsupport::processEvents();
    return page;
}

} // namespace surveytest
