/*
 * Checks a picker with one column of titles, fed and observed by a single object that is both data
 * source and delegate. Rows are read on reloadAllComponents, a tap selects a row and tells the
 * delegate, and a selection from code stays silent.
 */
#include "platform/PickerView.h"
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace platform;

namespace {

struct Rows : PickerViewDataSource, PickerViewDelegate {
    QStringList titles;
    QList<int> chosen;
    int numberOfRowsInComponent(PickerView*, int component) override { return component == 0 ? int(titles.size()) : 0; }
    QString titleForRow(PickerView*, int row, int) override { return titles.value(row); }
    void didSelectRow(PickerView*, int row, int component) override
    {
        EXPECT_EQ(component, 0);
        chosen << row;
    }
};

// Clicks the child widget that lies at the row's centre, because a click sent to the picker itself
// would bypass it. The point is mapped into that child's coordinates.
void tap(PickerView& picker, int row)
{
    const QPoint centre = picker.rectForRow(row, 0).center();
    QWidget* target = picker.childAt(centre);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&picker, centre));
}

} // namespace

TEST(PickerView, OneComponentOfTitlesWhereATapChoosesAndTellsTheDelegate)
{
    Rows rows;
    rows.titles = {QStringLiteral("小型汽车"), QStringLiteral("大型汽车"), QStringLiteral("普通摩托车")};
    PickerView picker;
    EXPECT_EQ(picker.height(), PickerView::DefaultHeight);
    picker.setDataSource(&rows);
    picker.setDelegate(&rows);
    picker.reloadAllComponents();
    picker.show();
    testsupport::processEvents();

    // The data source gives no count of components, so one is the default.
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 0);
    EXPECT_EQ(picker.titleForRow(2, 0), QStringLiteral("普通摩托车"));
    // Nothing is selected until a tap or a call chooses a row.
    EXPECT_EQ(picker.selectedRowInComponent(0), -1);

    tap(picker, 2);
    EXPECT_EQ(rows.chosen, QList<int>{2});
    EXPECT_EQ(picker.selectedRowInComponent(0), 2);

    // Choosing in code tells nobody; a reload keeps the choice while the row exists.
    picker.selectRow(1, 0);
    // There are only rows 0 to 2, so 9 is ignored and row 1 stays selected.
    picker.selectRow(9, 0);
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
    picker.reloadAllComponents();
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
    EXPECT_EQ(rows.chosen, QList<int>{2});
    EXPECT_TRUE(picker.rectForRow(3, 0).isEmpty());
}
