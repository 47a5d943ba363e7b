#pragma once

#include "platform/IndexPath.h"
#include "platform/ReusePool.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class TableViewCell;
class TableViewDelegate;

// The phone's table on a ScrollView: sections of rows whose heights come from the delegate
// (or rowHeight), section header views, a table header and footer view, cell reuse by
// identifier, selection by tap, and deletion offered by a left swipe or in editing mode.
//
// Layout: table header, then per section its header and rows, then the table footer, one
// under the other at the table's width. Heights are asked once per reloadData(); only the
// cells of visible rows exist, the others wait in per-identifier reuse queues, so memory
// follows the screen, not the number of rows.
class TableView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<TableViewCell*(const QString& reuseIdentifier)>;
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { SingleLine, None };

    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableViewDataSource* dataSource() const;
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* tableDelegate() const;
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    // Used for sections whose header view the delegate gives without a height and that was
    // not given a size either (a sized one is as tall as it is).
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }

    // The rows' separator lines: none at all, or lines in a colour (transparent hides them) from
    // an inset on the left to one on the right. Until set, each row draws its own default line.
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    void setSeparatorInset(double left, double right);
    // The left and right insets as set (none until set).
    std::optional<std::pair<double, double>> separatorInset() const { return m_separatorInset; }

    // The row that a press holds down now, if any.
    std::optional<IndexPath> indexPathForHighlightedRow() const { return m_highlighted; }

    // The table takes these views (and deletes the ones replaced).
    QWidget* tableHeaderView() const { return m_headerView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_footerView; }
    void setTableFooterView(QWidget* view);

    // Cells for an identifier are made by the factory when the queue is empty.
    void registerCellFactory(const QString& reuseIdentifier, CellFactory factory);
    template <typename Cell>
    void registerClass(const QString& reuseIdentifier)
    {
        registerCellFactory(reuseIdentifier,
                            [](const QString& id) { return new Cell(TableViewCell::Style::Default, id); });
    }
    // A waiting cell of the identifier, or nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& reuseIdentifier);
    // A waiting cell, else a new one from the registered factory (nullptr when none is registered).
    TableViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);

    void reloadData();
    // The data source already dropped these rows; the table reloads around them.
    void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // Rectangles in content coordinates (empty for paths that do not exist).
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    QRectF rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& contentPoint) const;
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    QWidget* headerViewForSection(int section) const;
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated = false);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated = false);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);
    // Offers deletion of one row (what a left swipe does); nothing for rows that cannot be edited.
    void showDeleteConfirmation(const IndexPath& indexPath);
    void hideDeleteConfirmation();
    std::optional<IndexPath> deleteConfirmationIndexPath() const { return m_swiped; }

    // Cells made so far, waiting ones included (how many the table ever needed).
    int numberOfCellsMade() const { return m_cellsMade; }

protected:
    void layoutContent() override;
    void tapped(const QPointF& contentPoint) override;
    void touchBegan(const QPointF& contentPoint) override;
    void touchEnded() override;
    void horizontalSwipe(const QPointF& contentPoint, double dx, bool finished) override;

private:
    struct Section {
        double headerTop = 0;
        double headerHeight = 0;
        std::vector<double> rowTops; // one more than rows: the end
    };

    void computeLayout();
    void enqueue(TableViewCell* cell);
    void clearVisible();
    void updateDeleteButtons();
    void confirmDelete(TableViewCell* cell);
    bool canEdit(const IndexPath& indexPath);

    WeakDelegate<TableViewDataSource> m_dataSource;
    TableViewDelegate* m_tableDelegate = nullptr;

    double m_rowHeight = 44;
    double m_sectionHeaderHeight = 22;
    QPointer<QWidget> m_headerView;
    QPointer<QWidget> m_footerView;
    std::vector<Section> m_sections;
    double m_footerTop = 0;

    ReusePool<TableViewCell> m_pool;
    QMap<IndexPath, TableViewCell*> m_visible;
    QHash<int, QPointer<QWidget>> m_headerViews;
    int m_cellsMade = 0;
    bool m_layingOut = false;

    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor;
    std::optional<std::pair<double, double>> m_separatorInset;
    std::optional<IndexPath> m_highlighted;

    bool m_allowsSelection = true;
    std::optional<IndexPath> m_selected;
    bool m_editing = false;
    std::optional<IndexPath> m_swiped;
};

} // namespace platform
