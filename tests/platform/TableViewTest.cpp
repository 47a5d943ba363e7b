/*
 * Drives a table view through a data source whose row heights vary in a fixed cycle, so positions
 * can be worked out by hand. The fixture registers the cell class, connects one object as both
 * data source and delegate, and shows a 320 by 200 table. The tests then scroll, reload, tap, drag
 * and swipe with simulated mouse events. They compare the visible cells with the data and the
 * delegate calls with what the finger did. The last tests use tables and cells of their own for
 * background, headers and long lines.
 */
#include "platform/TableView.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewColors.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// Rows "s.r" of heights 30 + (r % 3) * 20; one header per section of 20 points.
struct Source : TableViewDataSource, TableViewDelegate {
    // sections[s][r] is the text of row r in section s. Removing an entry moves later rows up
    // while they keep their old text, which shows what was deleted.
    QList<QStringList> sections{{}, {}};
    bool editable = false;
    QList<IndexPath> selected;
    Source(int rows0, int rows1)
    {
        for (int r = 0; r < rows0; ++r)
            sections[0] << QStringLiteral("0.%1").arg(r);
        for (int r = 0; r < rows1; ++r)
            sections[1] << QStringLiteral("1.%1").arg(r);
    }
    int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView*, int s) override { return int(sections[s].size()); }
    // A dequeued cell may still carry another row's text, so the text is set on every call.
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        TableViewCell* cell = t->dequeueReusableCell(QStringLiteral("row"), p);
        cell->textLabel()->setText(sections[p.section][p.row]);
        return cell;
    }
    bool canEditRowAtIndexPath(TableView*, const IndexPath&) override { return editable; }
    // The entry leaves the list before the table is told, so row counts asked for after the
    // deletion already match it.
    void commitEditingStyle(TableView* t, EditingStyle, const IndexPath& p) override
    {
        sections[p.section].removeAt(p.row);
        t->deleteRowsAtIndexPaths({p});
    }
    std::optional<double> heightForRowAtIndexPath(TableView*, const IndexPath& p) override
    {
        return 30 + (p.row % 3) * 20;
    }
    std::optional<double> heightForHeaderInSection(TableView*, int) override { return 20; }
    QWidget* viewForHeaderInSection(TableView*, int s) override
    {
        return new QLabel(QStringLiteral("section %1").arg(s));
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& p) override { selected << p; }
    // Highlight and unhighlight calls in the order they came, so a test can check their sequence
    // as well as their number.
    QStringList touches;
    void didHighlightRowAtIndexPath(TableView*, const IndexPath& p) override
    {
        touches << QStringLiteral("highlight %1.%2").arg(p.section).arg(p.row);
    }
    void didUnhighlightRowAtIndexPath(TableView*, const IndexPath& p) override
    {
        touches << QStringLiteral("unhighlight %1.%2").arg(p.section).arg(p.row);
    }
};

// Goes through the table's own index paths, so a wrong mapping from row to cell would show up as a
// wrong text.
QStringList shownTexts(TableView& table)
{
    QStringList texts;
    for (const IndexPath& p : table.indexPathsForVisibleRows())
        texts << table.cellForRowAtIndexPath(p)->textLabel()->text();
    return texts;
}

struct TableFixture : ::testing::Test {
    // Declared before table, so the table is destroyed while the source it points to still exists.
    Source source{50, 10};
    TableView table;
    void SetUp() override
    {
        table.resize(320, 200);
        // Must come before the data source is used: dequeueReusableCell gives null for an
        // unregistered identifier, and cellForRowAtIndexPath uses its result at once.
        table.registerClass<TableViewCell>(QStringLiteral("row"));
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
    }
};

} // namespace

TEST_F(TableFixture, LaysOutHeadersAndRowsOfVaryingHeight)
{
    // 50 rows of the cycle 30, 50, 70 (sum 150 per 3 rows) and 10 rows, each section after a 20-point header.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}), QRectF(0, 20, 320, 30));
    // The header and rows 0 and 1 come first: 20 + 30 + 50 = 100.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 2}), QRectF(0, 100, 320, 70));
    // 48 rows make 16 full cycles, and rows 48 and 49 add 30 and 50: 20 + 2400 + 80 = 2500.
    const double section0 = 20 + 16 * 150 + 30 + 50;
    EXPECT_EQ(table.rectForHeaderInSection(1), QRectF(0, section0, 320, 20));
    // Ten rows are three cycles and one row of 30, so the content ends at 2500 + 20 + 450 + 30 =
    // 3000.
    EXPECT_EQ(table.contentSize().height(), section0 + 20 + 3 * 150 + 30);
    // Row 3 runs from 170 to 200 and fills the view to its lower edge, so row 4, starting at 200,
    // is not visible.
    EXPECT_EQ(shownTexts(table), (QStringList{"0.0", "0.1", "0.2", "0.3"}));
    EXPECT_TRUE(table.headerViewForSection(0)->isVisible());
    // Row 50 is one past the last, and its rectangle is null.
    EXPECT_TRUE(table.rectForRowAtIndexPath({0, 50}).isNull());
    // A y of 120 falls between 100 and 170, the span of row 2.
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(5, 120)), (IndexPath{0, 2}));
}

TEST_F(TableFixture, ScrollingReusesCellsAndKeepsTheirCountBounded)
{
    table.setContentOffset(QPointF(0, table.maximumContentOffset().y()));
    EXPECT_TRUE(shownTexts(table).contains("1.9"));
    EXPECT_FALSE(table.headerViewForSection(0)->isVisible());
    // Steps of 37 divide none of the row heights, so rows enter and leave at many different
    // offsets.
    for (double y = table.maximumContentOffset().y(); y >= 0; y -= 37)
        table.setContentOffset(QPointF(0, y));
    // The loop can stop short of 0, so the top is set exactly before positions are compared.
    table.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(shownTexts(table).first(), "0.0");
    // No more than six of these rows touch a 200-point view at once, so ten leaves a few spare
    // cells while making one for each of the 60 rows would fail.
    EXPECT_LE(table.numberOfCellsMade(), 10) << "cells are reused, not made per row";
    // At offset 0 positions in the view equal positions in the content, so a reused cell left at
    // its former place would be caught.
    for (TableViewCell* cell : table.visibleCells())
        EXPECT_EQ(cell->geometry().top(), int(table.rectForRowAtIndexPath(*table.indexPathForCell(cell)).top()));
}

TEST_F(TableFixture, ReloadShowsChangedDataAndScrollToRowBringsItIn)
{
    source.sections[0][0] = QStringLiteral("changed");
    table.reloadData();
    EXPECT_EQ(shownTexts(table).first(), "changed");
    // The row starts at 2520 + 150 + 30 + 50 = 2750. The offset can go up to 3000 - 200 = 2800, so
    // the row can really reach the top edge.
    table.scrollToRowAtIndexPath({1, 5}, TableView::ScrollPosition::Top, false);
    EXPECT_EQ(table.contentOffset().y(), table.rectForRowAtIndexPath({1, 5}).top());
    EXPECT_EQ(shownTexts(table).first(), "1.5");
}

TEST_F(TableFixture, TapSelectsTheRowUnderTheFinger)
{
    // Row 1 covers 50 to 100, so y = 60 hits it. The later tap at 25 hits row 0, which covers 20
    // to 50.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 60));
    ASSERT_EQ(source.selected, (QList<IndexPath>{{0, 1}}));
    EXPECT_TRUE(table.cellForRowAtIndexPath({0, 1})->isSelected());
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 25));
    // Only one row is selected at a time: tapping row 0 takes the selection from row 1.
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, 1})->isSelected());
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 0}));
}

TEST_F(TableFixture, APressHighlightsItsRowUntilItEndsAndADragUnhighlightsIt)
{
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(table.indexPathForHighlightedRow(), (IndexPath{0, 1}));
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, QPoint(100, 60));
    // The release ends the highlight and then counts as a tap, which selects the row.
    EXPECT_EQ(source.touches, (QStringList{"highlight 0.1", "unhighlight 0.1"}));
    EXPECT_EQ(source.selected, (QList<IndexPath>{{0, 1}}));

    source.touches.clear();
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, QPoint(100, 60));
    // Moving 40 points with the button down turns the press into a drag, and the highlight ends
    // before the release.
    QTest::mouseMove(table.viewport(), QPoint(100, 20));
    EXPECT_EQ(source.touches, (QStringList{"highlight 0.1", "unhighlight 0.1"})) << "a drag is no tap";
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, QPoint(100, 20));
    // The release after a drag adds no further call and no selection; the one entry is from the
    // tap above.
    EXPECT_EQ(source.touches.size(), 2);
    EXPECT_EQ(source.selected.size(), 1);
}

TEST_F(TableFixture, SeparatorLooksReachEveryRow)
{
    EXPECT_TRUE(table.visibleCells().first()->showsSeparator());
    table.setSeparatorColor(QColor("#cecece"));
    table.setSeparatorInset(12, 12);
    for (TableViewCell* cell : table.visibleCells())
        EXPECT_EQ(cell->separatorColor(), QColor("#cecece"));
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    // Scrolling brings in rows that were not visible when the style was set, so it must also reach
    // cells taken into use later.
    table.setContentOffset(QPointF(0, 300));
    for (TableViewCell* cell : table.visibleCells())
        EXPECT_FALSE(cell->showsSeparator());
}

TEST_F(TableFixture, SwipeLeftOffersDeleteAndTheButtonDeletesTheRow)
{
    QWidget* vp = table.viewport();
    // Starts on row 1 and goes 100 points left but only 2 down, in two moves, so it reads as a
    // sideways swipe and not as scrolling.
    auto swipe = [vp] {
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(250, 60));
        QTest::mouseMove(vp, QPoint(200, 61));
        QTest::mouseMove(vp, QPoint(150, 62));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(150, 62));
    };
    swipe();
    EXPECT_FALSE(table.deleteConfirmationIndexPath()) << "rows that cannot be edited offer nothing";
    source.editable = true;
    swipe();
    ASSERT_EQ(table.deleteConfirmationIndexPath(), (IndexPath{0, 1}));
    Button* button = table.cellForRowAtIndexPath({0, 1})->deleteConfirmationButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), QStringLiteral("删除"));
    // The row slides aside for the button, whole, rather than being covered by it.
    TableViewCell* row = table.cellForRowAtIndexPath({0, 1});
    EXPECT_EQ(row->contentView()->width(), row->width());
    // QRect::right() is the last pixel inside, left + width - 1, so the button starts at right() +
    // 1.
    EXPECT_EQ(row->contentView()->geometry().right() + 1, button->geometry().left());
    // The click reaches commitEditingStyle, which drops "0.1" from the data and then the row from
    // the table. Events are processed before looking, so that any queued work is done.
    button->click();
    testsupport::processEvents();
    EXPECT_EQ(source.sections[0].size(), 49);
    // "0.2" has moved up into row 1, which leaves 49 rows.
    EXPECT_EQ(shownTexts(table).mid(0, 3), (QStringList{"0.0", "0.2", "0.3"}));
    EXPECT_FALSE(table.deleteConfirmationIndexPath());
}

TEST_F(TableFixture, EditingModeOffersDeleteOnEveryEditableRow)
{
    source.editable = true;
    // Editing mode shows the button without a swipe, and leaving the mode takes it away again.
    table.setEditing(true);
    for (TableViewCell* cell : table.visibleCells())
        EXPECT_TRUE(cell->showsDeleteConfirmation());
    table.setEditing(false);
    for (TableViewCell* cell : table.visibleCells())
        EXPECT_FALSE(cell->showsDeleteConfirmation());
}

TEST(TableView, ItsBackgroundColourFillsItBelowTheLastRow)
{
    TableView table;
    table.resize(320, 200);
    ViewColors::setBackgroundColor(&table, QColor(238, 238, 238));
    const QImage look = table.grab().toImage();
    // Samples the middle of the width, 5 pixels above the lower edge. The position comes from the
    // image's own size, because a grab can hold more pixels than the widget has points.
    EXPECT_EQ(QColor(look.pixel(look.width() / 2, look.height() - 5)), QColor(238, 238, 238));
}

TEST(TableView, WithoutDataSourceOrFactoryItStaysEmpty)
{
    TableView table;
    table.resize(320, 200);
    table.show();
    EXPECT_EQ(table.numberOfSections(), 0);
    // No class was registered for this identifier, so there is nothing to make a cell from.
    EXPECT_EQ(table.dequeueReusableCell(QStringLiteral("unknown"), {0, 0}), nullptr);
    auto* header = new QLabel(QStringLiteral("header"));
    header->resize(320, 80);
    table.setTableHeaderView(header);
    // With no sections the content is just the table header, 80 high.
    EXPECT_EQ(table.contentSize().height(), 80);
}

TEST(TableView, HeaderViewsGivenAgainSurviveAReloadOthersGo)
{
    struct Kept : TableViewDataSource, TableViewDelegate {
        // A QPointer turns null when its label is deleted, so a label the table has destroyed is
        // never handed out again.
        QList<QPointer<QLabel>> headers;
        bool keep = true;
        int numberOfSectionsInTableView(TableView*) override { return 2; }
        int numberOfRowsInSection(TableView*, int) override { return 0; }
        TableViewCell* cellForRowAtIndexPath(TableView*, const IndexPath&) override { return nullptr; }
        // Returns the same label for a section as long as it exists, unlike Source, which makes a
        // new one on each call.
        QWidget* viewForHeaderInSection(TableView*, int s) override
        {
            if (!keep || !headers.value(s))
                headers.insert(s, new QLabel(QStringLiteral("header %1").arg(s)));
            return headers.value(s);
        }
    } kept;
    TableView table;
    table.resize(320, 200);
    table.setDataSource(&kept);
    table.setDelegate(&kept);
    table.reloadData();
    const QPointer<QLabel> first = kept.headers.value(0);
    table.reloadData();
    // The table must not delete its old headers before asking for the new ones, or this label
    // would be gone although it was given again.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(table.headerViewForSection(0), first.data());

    // Clearing the list drops the pointers but not the labels. The reload gets new ones, and the
    // old must be gone by the time it returns.
    kept.headers.clear();
    table.reloadData();
    EXPECT_TRUE(first.isNull()) << "a header not given again goes";
}

TEST(TableViewCell, ALineTooLongForTheRowEndsInAnEllipsisAndKeepsItsText)
{
    TableViewCell cell(TableViewCell::Style::Subtitle, QStringLiteral("row"));
    cell.resize(320, 60);
    const QString line = QStringLiteral("高速路况・路况第4条，相关部门表示将持续跟进并及时发布最新消息");
    for (QLabel* label : {cell.textLabel(), cell.detailTextLabel()}) {
        label->setText(line);
        // Qt sends no resize event when the size stays the same, so the width goes to 321 and back
        // after the new text is set.
        cell.resize(321, 60); // lays the cell out again
        cell.resize(320, 60);
        auto* shown = qobject_cast<Label*>(label);
        ASSERT_TRUE(shown);
        // U+2026 is the ellipsis character. Only the displayed text is shortened, and text() still
        // gives the whole line.
        EXPECT_TRUE(shown->displayedText().endsWith(QChar(0x2026))) << shown->displayedText().toStdString();
        EXPECT_EQ(label->text(), line);
    }
}
