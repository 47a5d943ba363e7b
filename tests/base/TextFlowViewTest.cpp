/*
 * Checks the marquee's decisions to flow, its movement, its wrapping and its lifetime. Time comes
 * from a manual clock, so a test advances it by whole 20 ms ticks and knows the exact offset, one
 * point per tick. Expected positions are built from the text width the view itself measures, which
 * keeps them valid for any installed font.
 */
#include "base/TextFlowView.h"
#include "platform/ManualClock.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

const QString kText = QStringLiteral("前方路段拥堵，请绕行");

// Installs the manual clock before a test body runs and takes it out again afterwards. The
// destructor does so while the clock member still exists, so the global pointer does not outlast
// it.
struct MarqueeTest : ::testing::Test {
    platform::ManualClock clock{0};
    MarqueeTest() { platform::Clock::setCurrent(&clock); }
    ~MarqueeTest() override { platform::Clock::setCurrent(nullptr); }
    // The width the view measures for kText.
    static int textWidth()
    {
        // At 10000 points wide the probe has room for the text, so it does not flow while being
        // measured.
        TextFlowView probe(QRect(0, 0, 10000, 30), kText);
        return int(std::ceil(probe.textSize().width()));
    }
};

} // namespace

TEST_F(MarqueeTest, OnlyTextWiderThanTheViewFlows)
{
    const double width = TextFlowView(QRect(0, 0, 10000, 30), kText).textSize().width();
    TextFlowView exact(QRect(0, 0, int(std::ceil(width)), 30), kText);
    EXPECT_FALSE(exact.isFlowing());
    EXPECT_FALSE(exact.isRunning());
    EXPECT_EQ(exact.textRects(exact.rect()).size(), 1);

    TextFlowView none(QRect(0, 0, 100, 30), QString());
    EXPECT_EQ(none.textSize(), QSizeF());
    EXPECT_FALSE(none.isFlowing());
    none.setText(QString());
    EXPECT_EQ(none.textSize(), QSizeF());
    EXPECT_FALSE(none.isRunning());

    // A larger font counts only from the next text.
    TextFlowView fits(QRect(0, 0, int(std::ceil(width)) + 40, 30), kText);
    fits.setFont(platform::systemFont(40));
    EXPECT_FALSE(fits.isRunning());
    // Setting the same text again is enough to have it measured with the new font.
    fits.setText(kText);
    EXPECT_TRUE(fits.isRunning());
    // A running marquee holds on to its view, as the last test shows, so a view on the stack is
    // stopped before it goes out of scope.
    fits.stopRun();
}

TEST_F(MarqueeTest, CopiesWrapAtTheTextWidthPlusFifty)
{
    const int w = textWidth();
    TextFlowView view(QRect(0, 0, w - 20, 30), kText);
    ASSERT_TRUE(view.isFlowing());
    const double textWidth = view.textSize().width();

    // Ticks every 20 ms move the text one point; the tick that takes the first copy out of
    // the view puts the second in its place.
    clock.advance(20 * 10);
    EXPECT_DOUBLE_EQ(view.xOffset(), -10);
    // For a width of 200.4 the value is 201 - 10 = 191. After 190 ticks the offset is -200, still
    // inside; one more makes -201, past -200.4, and adding 200.4 + 50 gives 49.4.
    const int toWrap = int(std::ceil(textWidth)) - 10;
    clock.advance(20 * (toWrap - 1));
    EXPECT_GT(view.xOffset(), -textWidth);
    clock.advance(20);
    EXPECT_DOUBLE_EQ(view.xOffset(), -std::ceil(textWidth) + textWidth + TextFlowView::Gap);

    // Copies start every text width + 50 points until one would start beyond the right edge.
    const QList<QRectF> rects = view.textRects(QRectF(0, 0, 2000, 30));
    ASSERT_GE(rects.size(), 2);
    for (int i = 1; i < rects.size(); ++i)
        EXPECT_DOUBLE_EQ(rects[i].x() - rects[i - 1].x(), textWidth + TextFlowView::Gap);
    EXPECT_LE(rects.last().x(), 2000);
    EXPECT_GT(rects.last().x() + textWidth + TextFlowView::Gap, 2000);
    // The last rectangle is cut at the right edge of the area asked for, so only its start follows
    // the spacing rule.
    EXPECT_DOUBLE_EQ(rects.last().right(), 2000);
    view.stopRun();
}

TEST_F(MarqueeTest, NewTextsKeepThePositionAndATextThatFitsStops)
{
    const int w = textWidth();
    TextFlowView view(QRect(0, 0, w - 20, 30), kText);
    clock.advance(20 * 7);
    // Seven ticks have passed, and the longer text must carry on from -7 instead of jumping back
    // to the start.
    view.setText(kText + kText);
    EXPECT_TRUE(view.isRunning());
    EXPECT_DOUBLE_EQ(view.xOffset(), -7);
    clock.advance(20);
    EXPECT_DOUBLE_EQ(view.xOffset(), -8);
    view.setText(QStringLiteral("畅通"));
    EXPECT_FALSE(view.isRunning());
    EXPECT_FALSE(view.isFlowing());
    // Fifty ticks' worth of time: a timer still running would have moved the offset to -58.
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(view.xOffset(), -8);
}

TEST_F(MarqueeTest, TapsRunTheHandlerAndTheTimerKeepsTheViewAlive)
{
    auto* host = new QWidget;
    auto* view = new TextFlowView(QRect(0, 0, textWidth() - 20, 30), kText, host);
    host->show();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5)); // no handler: nothing
    testsupport::processEvents();
    int taps = 0;
    view->setTapHandler([&] { ++taps; });
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::processEvents();
    EXPECT_EQ(taps, 1);

    // The guard becomes null only when the view is really destroyed, so it tells whether the view
    // survived the deletion of its parent.
    QPointer<TextFlowView> guard(view);
    delete host;
    ASSERT_FALSE(guard.isNull()) << "a running marquee lives on";
    clock.advance(100);
    EXPECT_DOUBLE_EQ(guard->xOffset(), -5);
    guard->cancelRun();
    // Pending events run before the guard is read, so a deletion left to the event loop counts
    // too.
    testsupport::processEvents();
    EXPECT_TRUE(guard.isNull());
}
