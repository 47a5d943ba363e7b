/*
 * Checks how a strip of titled segments divides its width, follows clicks and scrolls to a
 * selection. Widths and offsets are exact fractions, while the indicator's frame is in whole
 * pixels.
 */
#include "platform/SegmentStrip.h"
#include "platform/Button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using platform::SegmentStrip;

TEST(SegmentStrip, SharesTheWidthAmongAtMostFourSegmentsAndScrollsTheRest)
{
    SegmentStrip strip;
    strip.resize(375, 32);
    strip.show();
    // Three titles share 375 / 3 = 125. Six get a quarter each, 93.75, and 6 * 93.75 = 562.5 has
    // to scroll. No titles must give 0, not a division by zero.
    const struct {
        int titles;
        double width;
        double contentWidth;
    } cases[] = {{3, 125, 375}, {6, 93.75, 562.5}, {0, 0, 0}};
    for (const auto& c : cases) {
        QStringList titles;
        for (int i = 0; i < c.titles; ++i)
            titles.append(QStringLiteral("%1").arg(i));
        strip.setTitles(titles);
        EXPECT_EQ(strip.segmentWidth(), c.width) << c.titles;
        EXPECT_EQ(strip.contentSize().width(), c.contentWidth) << c.titles;
    }

    strip.setTitles({QStringLiteral("01-10"), QStringLiteral("11-20"), QStringLiteral("21-23"), QStringLiteral("a"),
                     QStringLiteral("b"), QStringLiteral("c")});
    QSignalSpy tapped(&strip, &SegmentStrip::segmentTapped);
    // 140 lies between 93.75 and 187.5, so in segment 1.
    QTest::mouseClick(strip.viewport(), Qt::LeftButton, {}, QPoint(140, 16));
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.first().first().toInt(), 1);
    EXPECT_EQ(strip.selectedIndex(), 1);
    // 93.75 rounds to 94; the indicator fills the bottom 2 of 32 pixels.
    EXPECT_EQ(strip.frameInContent(strip.indicator()), QRect(94, 30, 94, 2));
    EXPECT_TRUE(strip.buttonAt(1)->isSelected());
    EXPECT_EQ(strip.buttonAt(1)->currentTitleColor(), QColor(0xf9, 0x70, 0x70));

    strip.setSelectedIndex(5);
    EXPECT_EQ(strip.contentOffset().x(), 562.5 - 375); // the least scroll that shows it
    EXPECT_FALSE(strip.buttonAt(1)->isSelected());
    strip.setSelectedIndex(0);
    EXPECT_EQ(strip.contentOffset().x(), 0);
    strip.setSelectedIndex(9);
    EXPECT_EQ(strip.selectedIndex(), -1);
    EXPECT_EQ(tapped.count(), 1); // selections from code are not signalled
}

TEST(SegmentStrip, AFixedWidthPutsALaterSelectionInTheLastVisiblePlace)
{
    SegmentStrip strip;
    strip.resize(200, 32);
    strip.setSegmentWidth(50);
    QStringList titles;
    for (int i = 0; i < 8; ++i)
        titles.append(QString::number(i));
    strip.setTitles(titles);
    for (int segment : {4, 5, 7}) {
        // Starts again from 0, because the resulting offset depends on where the strip stands.
        // Four segments fit, so segment 5 in the fourth place gives 50 * 2 = 100.
        strip.setContentOffset(QPointF(0, 0));
        strip.setSelectedIndex(segment);
        EXPECT_EQ(strip.contentOffset().x(), 50 * (segment - 3)) << segment;
    }
}
