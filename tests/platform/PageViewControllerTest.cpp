/*
 * Drives a pager through turns made from code, swipes fed in as numbers and real mouse drags. The
 * fixture puts three pages behind a data source that supplies neighbours and a delegate that logs
 * transitions as text, and shows the first page. Time comes from a manual clock, so an animation
 * stays at its start until settle() moves it on, which lets a test look at both the start and the
 * end of a turn.
 */
#include "platform/PageViewController.h"
#include "platform/ManualClock.h"
#include "platform/ScrollView.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace platform;
using Direction = PageViewController::NavigationDirection;

namespace {

// Logs its appearance callbacks, so that a test can tell a page that was shown once from one that
// came and went repeatedly.
class Page : public ViewController {
public:
    explicit Page(const QString& name) { setObjectName(name); }
    QStringList appearance;

protected:
    void viewDidAppear(bool) override { appearance.append(QStringLiteral("appeared")); }
    void viewDidDisappear(bool) override { appearance.append(QStringLiteral("disappeared")); }
};

// Plays both data source and delegate. Neighbours follow from the position in the list, and each
// delegate call becomes one line in events.
struct Pages : PageViewControllerDataSource, PageViewControllerDelegate {
    // Guarded pointers turn null when a page is deleted, which is how a test notices that the
    // pager destroyed one.
    QList<QPointer<Page>> pages;
    QStringList events;

    ViewController* viewControllerBeforeViewController(PageViewController*, ViewController* page) override
    {
        const qsizetype i = pages.indexOf(page);
        // indexOf gives -1 for an unknown page, so this one test covers both that case and the
        // first page.
        return i > 0 ? pages[i - 1].data() : nullptr;
    }
    ViewController* viewControllerAfterViewController(PageViewController*, ViewController* page) override
    {
        const qsizetype i = pages.indexOf(page);
        return i >= 0 && i + 1 < pages.size() ? pages[i + 1].data() : nullptr;
    }
    void willTransitionToViewControllers(PageViewController*, const QList<ViewController*>& pending) override
    {
        events.append(QStringLiteral("will ") + pending.value(0)->objectName());
    }
    void didFinishAnimating(PageViewController*, bool finished, const QList<ViewController*>& previous,
                            bool completed) override
    {
        // Names the page the transition started from, not the one it was heading for: a swipe from
        // p0 that springs back reads "did finished p0 cancelled".
        events.append(QStringLiteral("did %1 %2 %3")
                          .arg(finished ? "finished" : "stopped", previous.value(0)->objectName(),
                               completed ? "completed" : "cancelled"));
    }
};

// The members are destroyed in reverse order, so the pager goes before the pages and the host it
// refers to, and the clock goes last.
struct Fixture {
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;

    Fixture()
    {
        Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
        host.resize(375, 667);
        header = new QLabel(QStringLiteral("tabs"), &host);
        header->setGeometry(0, 0, 375, 40);
        for (const char* name : {"p0", "p1", "p2"})
            pages.pages.append(new Page(QString::fromLatin1(name)));
        pager.setDataSource(&pages);
        pager.setDelegate(&pages);
        pager.view()->setParent(&host);
        // The 40 points of the header leave 667 - 40 = 627 for the pages, whose own frames are
        // relative to this view and so start at y 0.
        pager.view()->setGeometry(0, 40, 375, 627);
        host.show();
        // The pager has no parent controller here, so its appearance is announced by hand; the
        // first page's "appeared" entry is expected right after.
        pager.beginAppearanceTransition(true, false);
        pager.endAppearanceTransition();
        pager.setViewControllers({page(0)}, Direction::Forward, false);
    }
    // The current clock is global state and points at a member, so it is reset before that member
    // dies.
    ~Fixture() { Clock::setCurrent(nullptr); }
    Page* page(int i) { return pages.pages[i]; }
    // Runs the page animations to their end.
    void settle() { animations->advance(400); }
    QRect frame(int i) { return page(i)->view()->geometry(); }
    ViewController* shown() { return pager.viewControllers().value(0); }

    QWidget host;
    QLabel* header;
    Pages pages;
    PageViewController pager;
};

} // namespace

TEST(PageViewController, ShowsAPageForwardOrReverseAndKeepsThePagesThatLeave)
{
    Fixture f;
    EXPECT_EQ(f.shown(), f.page(0));
    EXPECT_EQ(f.page(0)->parentViewController(), &f.pager);
    EXPECT_EQ(f.frame(0), QRect(0, 0, 375, 627));
    EXPECT_EQ(f.page(0)->appearance, QStringList{QStringLiteral("appeared")});

    const struct {
        int to;
        Direction direction;
        // One full page width to the right for a forward turn, or to the left for a reverse one.
        int startX; // where the new page comes from
    } turns[] = {{2, Direction::Forward, 375}, {1, Direction::Reverse, -375}};
    for (const auto& t : turns) {
        ViewController* before = f.shown();
        // Empty means the completion has not been called, which a plain bool could not tell from a
        // call with false.
        std::optional<bool> done;
        f.pager.setViewControllers({f.page(t.to)}, t.direction, true, [&](bool finished) { done = finished; });
        EXPECT_EQ(f.shown(), f.page(t.to)); // at once, as the animation starts
        EXPECT_EQ(f.frame(t.to).x(), t.startX);
        f.settle();
        ASSERT_TRUE(done.has_value());
        EXPECT_TRUE(*done);
        EXPECT_EQ(f.frame(t.to), QRect(0, 0, 375, 627));
        EXPECT_FALSE(before->view()->isVisible());
        EXPECT_EQ(before->parentViewController(), nullptr);
    }
    // A page that left must survive this too, since the caller may show it again, as happens
    // below.
    testsupport::processEvents(); // deferred deletes would run here
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.pages.pages[i].isNull()) << i;
    EXPECT_EQ(f.page(0)->appearance, (QStringList{QStringLiteral("appeared"), QStringLiteral("disappeared")}));
    EXPECT_TRUE(f.pages.events.isEmpty()); // pages set from code are not announced

    // A new page while one is on its way: the first completes at once, unfinished.
    std::optional<bool> first;
    f.pager.setViewControllers({f.page(2)}, Direction::Forward, true, [&](bool finished) { first = finished; });
    f.pager.setViewControllers({f.page(0)}, Direction::Reverse, false);
    // An empty optional is not equal to false, so this also proves that the completion was called.
    EXPECT_EQ(first, false);
    EXPECT_EQ(f.shown(), f.page(0));
    EXPECT_EQ(f.frame(0).x(), 0);
}

TEST(PageViewController, SwipesTurnPastHalfTheWidthOrWithAFlickAndSpringBackOtherwise)
{
    Fixture f;
    // Half of 375 is 187.5, so a slow drag of 100 springs back and one of 200 turns. A flick of
    // 900 turns after only 60 points. In the last row the flick goes against the drag, so the page
    // returns although p0 had begun to come in.
    const struct {
        double drag;
        double velocity;
        QString shownAfter;
        QStringList events;
    } swipes[] = {
        {-100, 0, QStringLiteral("p0"), {QStringLiteral("will p1"), QStringLiteral("did finished p0 cancelled")}},
        {-200, 0, QStringLiteral("p1"), {QStringLiteral("will p1"), QStringLiteral("did finished p0 completed")}},
        {-60, -900, QStringLiteral("p2"), {QStringLiteral("will p2"), QStringLiteral("did finished p1 completed")}},
        {-200, 0, QStringLiteral("p2"), {}}, // nothing after the last page
        {60, 900, QStringLiteral("p1"), {QStringLiteral("will p1"), QStringLiteral("did finished p2 completed")}},
        {100, -900, QStringLiteral("p1"), {QStringLiteral("will p0"), QStringLiteral("did finished p1 cancelled")}},
    };
    // Each row starts where the one before it left the pages.
    for (const auto& s : swipes) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(s.drag).arg(s.velocity).toStdString());
        f.pages.events.clear();
        const QString from = f.shown()->objectName();
        f.pager.beginSwipe();
        // Two halves show that swipeBy takes steps that add up, not a position.
        f.pager.swipeBy(s.drag / 2);
        f.pager.swipeBy(s.drag / 2);
        // Past the last page there is no neighbour and no event, and the position during the drag
        // is left open.
        if (!s.events.isEmpty()) {
            // The page moves with the finger and its neighbour comes in beside it.
            EXPECT_EQ(f.shown()->objectName(), from);
            EXPECT_EQ(f.shown()->view()->x(), int(s.drag));
        }
        f.pager.endSwipe(s.velocity);
        f.settle();
        ASSERT_FALSE(f.pager.isTransitioning());
        EXPECT_EQ(f.shown()->objectName(), s.shownAfter);
        EXPECT_EQ(f.pages.events, s.events);
        EXPECT_EQ(f.shown()->view()->geometry(), QRect(0, 0, 375, 627));
    }
}

// Drags 250 points, more than half the width, so distance alone is enough to turn the page
// wherever the pager takes the gesture.
TEST(PageViewController, AMouseSwipeOverTheHostsViewTurnsThePageButNotOneOnASidewaysScroller)
{
    Fixture f;
    // The header is a child of the host and lies outside the pager's view, so a drag on it can
    // only count through this registration.
    f.pager.addGestureView(&f.host);
    auto drag = [&](QWidget* on, QPoint from, int dx) {
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        // Five moves of 50 points, as a drag arrives in steps and not as a single jump.
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(on, from + QPoint(dx * step / 5, 0));
        QTest::mouseRelease(on, Qt::LeftButton, {}, from + QPoint(dx, 0));
        f.settle();
        EXPECT_FALSE(f.pager.isTransitioning());
    };
    drag(f.header, QPoint(300, 20), -250); // on the host's strip above the pages
    EXPECT_EQ(f.shown(), f.page(1));
    drag(f.page(1)->view(), QPoint(50, 300), 250);
    EXPECT_EQ(f.shown(), f.page(0));

    // A banner that scrolls sideways keeps the swipe to itself.
    auto* banner = new ScrollView(f.page(0)->view());
    banner->setGeometry(0, 0, 375, 200);
    // Three widths of content leave room to scroll in the direction of the drag.
    banner->setContentSize(QSizeF(375 * 3, 200));
    banner->show();
    drag(banner->viewport(), QPoint(300, 100), -250);
    // p1 follows this page, so the same drag would have turned to it had the banner not kept it.
    EXPECT_EQ(f.shown(), f.page(0));
    EXPECT_GT(banner->contentOffset().x(), 0);
}
