/*
 * Checks selection in a three-part control, from code and by mouse, and counts the change signals.
 */
#include "platform/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using platform::SegmentedControl;

TEST(SegmentedControl, StartsWithNoneSelectedAndSelectsTheTouchedSegmentWhileEnabled)
{
    SegmentedControl control({QStringLiteral("公交"), QStringLiteral("驾车"), QStringLiteral("步行")});
    control.resize(300, 44);
    control.show();
    EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::NoSegment);
    QSignalSpy changed(&control, &SegmentedControl::valueChanged);

    // Code selects without telling; out of range selects nothing.
    control.setSelectedSegmentIndex(2);
    EXPECT_EQ(control.selectedSegmentIndex(), 2);
    control.setSelectedSegmentIndex(3);
    EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::NoSegment);
    EXPECT_EQ(changed.count(), 0);

    // The rows build on each other, and the last column is a running total of signals. Segments
    // are 300 / 3 = 100 wide, so 150 hits segment 1. Touching the selected segment again signals
    // again; a disabled control keeps its selection and stays silent.
    const struct {
        bool enabled;
        int x;
        int selected;
        int told;
    } touches[] = {{false, 150, SegmentedControl::NoSegment, 0},
                   {true, 150, 1, 1},
                   {true, 150, 1, 2},
                   {true, 20, 0, 3},
                   {false, 250, 0, 3}};
    for (const auto& touch : touches) {
        control.setEnabled(touch.enabled);
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(touch.x, 22));
        EXPECT_EQ(control.selectedSegmentIndex(), touch.selected) << touch.x << touch.enabled;
        EXPECT_EQ(changed.count(), touch.told) << touch.x << touch.enabled;
    }
    EXPECT_EQ(changed.last().first().toInt(), 0);
    // The last point inside the control and the first beyond it: 299 belongs to segment 2, 301 to
    // none.
    EXPECT_EQ(control.segmentAt(QPointF(299, 10)), 2);
    EXPECT_EQ(control.segmentAt(QPointF(301, 10)), SegmentedControl::NoSegment);
}
