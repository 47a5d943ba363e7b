/*
 * Checks the page dots as a value and as a drawing: the current page is clamped to the number of
 * pages, the dots are placed by alignment and available width, and a tap beside the current dot
 * steps one page. Only a change made by a tap is signalled.
 */
#include "platform/PageControl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using platform::PageControl;

TEST(PageControl, KeepsTheCurrentPageInRangeAndLaysOutItsDots)
{
    PageControl dots;
    dots.resize(200, 37);
    const struct {
        int pages;
        int set;
        int current;
    } cases[] = {{3, 1, 1}, {3, 5, 2}, {3, -1, 0}, {0, 2, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        dots.setNumberOfPages(c.pages);
        dots.setCurrentPage(c.set);
        EXPECT_EQ(dots.currentPage(), c.current) << c.pages << " pages, set " << c.set;
    }
    dots.setNumberOfPages(5);
    dots.setCurrentPage(4);
    dots.setNumberOfPages(2); // fewer pages pull the current one in
    EXPECT_EQ(dots.currentPage(), 1);

    // Dots are 7 wide and start 16 apart, so three take 2 * 16 + 7 = 39.
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3), QSize(39, 37));
    EXPECT_EQ(PageControl::sizeForNumberOfPages(0).width(), 0);
    dots.setNumberOfPages(3);
    // The row is centred: (200 - 39) / 2 = 80.5 across and (37 - 7) / 2 = 15 down. The third dot
    // starts 32 further on, at 112.5.
    EXPECT_EQ(dots.dotRect(0), QRectF(80.5, 15, 7, 7));
    EXPECT_EQ(dots.dotRect(2).x(), 112.5);
    dots.setContentHorizontalAlignment(Qt::AlignRight);
    EXPECT_EQ(dots.dotRect(2).right(), 200);
    dots.setContentHorizontalAlignment(Qt::AlignLeft);
    EXPECT_EQ(dots.dotRect(0).x(), 0);

    dots.setNumberOfPages(1);
    EXPECT_TRUE(dots.isShowingDots());
    dots.setHidesForSinglePage(true);
    EXPECT_FALSE(dots.isShowingDots());
    EXPECT_TRUE(dots.dotRect(0).isEmpty());
}

TEST(PageControl, DotsThatNeedMoreRoomThanTheControlHasAllStayInside)
{
    // The carousels' dots: 12 points a page and 24 more, narrower than the dots' own row.
    for (int pages : {2, 5, 9, 20}) {
        PageControl dots;
        // Nine pages get 132 points where the usual row needs 8 * 16 + 7 = 135, and twenty get 264
        // against 311, so the row has to be squeezed. Two and five pages fit as they are.
        dots.resize(pages * 12 + 24, 26);
        dots.setNumberOfPages(pages);
        EXPECT_GE(dots.dotRect(0).left(), 0) << pages;
        EXPECT_LE(dots.dotRect(pages - 1).right(), dots.width()) << pages;
        EXPECT_LT(dots.dotRect(0).right(), dots.dotRect(1).left()) << pages << ": the dots stay apart";
    }
}

TEST(PageControl, ATapBesideTheCurrentDotMovesOnePageAndReportsIt)
{
    PageControl dots;
    dots.resize(200, 37);
    dots.setNumberOfPages(4);
    dots.setCurrentPage(1);
    QSignalSpy changed(&dots, &PageControl::valueChanged);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(190, 18));
    EXPECT_EQ(dots.currentPage(), 2);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(5, 18));
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(5, 18));
    EXPECT_EQ(dots.currentPage(), 0);
    QTest::mouseClick(&dots, Qt::LeftButton, {}, QPoint(5, 18)); // nothing before the first page
    // The three moves are 1 to 2, 2 to 1 and 1 to 0; the click on page 0 changes nothing and so
    // stays silent.
    EXPECT_EQ(changed.count(), 3);
    dots.setCurrentPage(3); // from code: no signal
    EXPECT_EQ(changed.count(), 3);
}
