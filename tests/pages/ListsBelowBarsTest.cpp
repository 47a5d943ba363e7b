// Every page that opens by itself, pushed with the navigation bar shown: content resting at the
// top of a scroll view that fills the page starts below the status and navigation bars, so the
// first rows can be seen and reached.
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Where the content's top edge lies in the navigation controller's view, for the page's direct
// child scroll views that scroll up and down and reach under the bar.
QStringList contentUnderTheBar(platform::ViewController* page, QWidget* bars, int barsBottom)
{
    QStringList faults;
    for (auto* scroll : page->view()->findChildren<platform::ScrollView*>(Qt::FindDirectChildrenOnly)) {
        if (!scroll->isVisible() || scroll->isPagingEnabled() || scroll->height() < 200)
            continue;
        const int top = scroll->mapTo(bars, QPoint(0, 0)).y();
        if (top >= barsBottom)
            continue;
        const double contentTop = top - scroll->contentOffset().y();
        if (contentTop < barsBottom)
            faults << QStringLiteral("%1 (%2: content at %3)")
                          .arg(QString::fromLatin1(page->metaObject()->className()),
                               QString::fromLatin1(scroll->metaObject()->className()))
                          .arg(contentTop);
    }
    return faults;
}

} // namespace

TEST(ListsBelowBars, NoPageStartsItsListUnderTheNavigationBar)
{
    featuretest::StandInServers platformServers;
    communitytest::Station station;
    communitytest::Station::logIn();
    featuretest::NavigationWindow window;
    QStringList faults;
    QStringList names = platform::ClassRegistry::shared().classNames();
    names.sort();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        platform::ViewController* page = platform::ClassRegistry::shared().create(name);
        if (!page || qobject_cast<platform::NavigationController*>(page)) {
            delete page;
            continue;
        }
        window.push(page);
        testsupport::runEventLoop(50);
        if (window.top() == page && !window.navigation->isNavigationBarHidden())
            faults << contentUnderTheBar(page, window.navigation->view(), page->topLayoutGuideLength());
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
