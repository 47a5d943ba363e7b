/*
 * Turns the data source's sections and rows into positions and keeps cells only for the rows in
 * view. computeLayout() asks for counts, heights and section headers and stores the top of each
 * row; layoutContent() then compares those tops with the scroll offset, sends cells that left the
 * view to the reuse pool and asks the source for the missing ones. The stored layout must
 * therefore be recomputed before the next layout pass whenever the data changes, which
 * reloadData() does. Selection and the swiped row are kept as index paths, not in cells, because a
 * cell changes rows as it is reused.
 */
#include "platform/TableView.h"

#include "platform/Logging.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDelegate.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr double SwipeDistance = 30.0;
// Property set on a cell once its delete signal is connected, so that a reused cell is not
// connected again.
const char* const AdoptedProperty = "_platform_table_adopted";
} // namespace

TableView::TableView(QWidget* parent)
    : ScrollView(parent)
{
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

TableViewDataSource* TableView::dataSource() const
{
    return m_dataSource.get();
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    // The reload follows at once, so the source must be ready to answer for its sections, rows and
    // cells when it is passed in.
    m_dataSource.set(dataSource);
    reloadData();
}

TableViewDelegate* TableView::tableDelegate() const
{
    // The typed pointer counts only while the scroll view still has a delegate. Go through this
    // method rather than reading m_tableDelegate directly.
    return delegate() ? m_tableDelegate : nullptr;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    // Both pointers are set before the reload, because computeLayout() already asks the new
    // delegate for heights and headers.
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
    reloadData();
}

void TableView::setRowHeight(double height)
{
    // A negative height becomes 0, and a row of height 0 takes no space and gets no cell.
    m_rowHeight = std::max(0.0, height);
    reloadData();
}

void TableView::setTableHeaderView(QWidget* view)
{
    if (view == m_headerView) { // the same header, perhaps of a new height
        computeLayout();
        layoutContent();
        return;
    }
    // The replaced view is deleted at once, so the caller must not use it afterwards. A null view
    // just removes the header.
    delete m_headerView.data();
    m_headerView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    computeLayout();
    layoutContent();
}

void TableView::setTableFooterView(QWidget* view)
{
    if (view == m_footerView)
        return;
    // As with the header, the old view is deleted here and null leaves the table without a footer.
    delete m_footerView.data();
    m_footerView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    computeLayout();
    layoutContent();
}

void TableView::registerCellFactory(const QString& reuseIdentifier, CellFactory factory)
{
    m_pool.registerFactory(reuseIdentifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& reuseIdentifier)
{
    return m_pool.takeWaiting(reuseIdentifier);
}

TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath)
{
    // The path plays no part in the choice: a cell of the identifier will do for any row, so the
    // data source must fill it in afresh.
    Q_UNUSED(indexPath);
    return m_pool.dequeue(reuseIdentifier, "TableView");
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    // rowTops has one entry more than there are rows. The count comes from the last
    // computeLayout(), not from the data source, so it can lag behind data that changed without a
    // reload.
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

void TableView::computeLayout()
{
    // Header views given again are kept; the others go once the new ones are known.
    const QHash<int, QPointer<QWidget>> previousHeaders = std::exchange(m_headerViews, {});
    m_sections.clear();

    double y = m_headerView ? m_headerView->height() : 0;
    TableViewDataSource* source = dataSource();
    TableViewDelegate* del = tableDelegate();
    // No data source means no sections, and negative counts from the source are treated as 0.
    const int sections = source ? std::max(0, source->numberOfSectionsInTableView(this)) : 0;
    m_sections.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        Section& section = m_sections[size_t(s)];
        section.headerTop = y;
        const std::optional<double> headerHeight = del ? del->heightForHeaderInSection(this, s) : std::nullopt;
        QWidget* headerView = del ? del->viewForHeaderInSection(this, s) : nullptr;
        if (headerView) {
            headerView->setParent(contentView());
            // Hidden until layoutContent() finds its section header within the visible range.
            headerView->hide();
            m_headerViews.insert(s, headerView);
        }
        // A header view given without a height is as tall as it was made (the phone's automatic
        // height), else sectionHeaderHeight.
        const double viewHeight = !headerView           ? 0.0
            : headerView->testAttribute(Qt::WA_Resized) ? double(headerView->height())
                                                        : m_sectionHeaderHeight;
        // The delegate's height wins over the view's. Without one, a view resized to 30 high gives
        // 30, a view never resized gives m_sectionHeaderHeight (22 unless changed), and no view
        // gives 0.
        section.headerHeight = std::max(0.0, headerHeight.value_or(viewHeight));
        y += section.headerHeight;
        const int rows = std::max(0, source->numberOfRowsInSection(this, s));
        // Each row ends where the next begins, and the extra entry is the end of the last row.
        // With a table header of 40, a section header of 22 and two rows of 44, rowTops is 62,
        // 106, 150.
        section.rowTops.resize(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            section.rowTops[size_t(r)] = y;
            const std::optional<double> h = del ? del->heightForRowAtIndexPath(this, {s, r}) : std::nullopt;
            y += std::max(0.0, h.value_or(m_rowHeight));
        }
        section.rowTops[size_t(rows)] = y;
    }
    m_footerTop = y;
    if (m_footerView)
        y += m_footerView->height();
    // Old and new headers are compared by pointer, not by section number, so a view the delegate
    // now returns for a different section survives.
    QSet<QWidget*> given;
    for (const QPointer<QWidget>& header : std::as_const(m_headerViews))
        given.insert(header.data());
    for (const QPointer<QWidget>& header : previousHeaders) {
        if (header && !given.contains(header.data()))
            delete header.data();
    }
    setContentSize(QSizeF(width(), y));
}

void TableView::reloadData()
{
    // The visible cells go back to the pool first, since their index paths belong to the old data.
    // Selection and the swiped row are dropped for the same reason, and only then is the new
    // layout computed and filled.
    clearVisible();
    m_selected.reset();
    m_swiped.reset();
    computeLayout();
    layoutContent();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths)
{
    // The paths are not used: the whole table is reloaded, so the selection is lost too. The
    // source must have removed the rows already, or they come back.
    Q_UNUSED(indexPaths);
    reloadData();
    // The content may have become shorter than the place it was scrolled to.
    const QPointF rest(contentOffset().x(), std::min(contentOffset().y(), maximumContentOffset().y()));
    if (rest != contentOffset() && !isDragging())
        setContentOffset(rest);
}

void TableView::enqueue(TableViewCell* cell)
{
    // The delete button belongs to the row, not the cell, so it is removed before the cell waits
    // for another row.
    cell->setShowsDeleteConfirmation(false);
    m_pool.enqueue(cell->reuseIdentifier(), cell);
}

void TableView::clearVisible()
{
    // The cells are copied out and the map emptied first, so m_visible does not list cells that
    // are already in the pool.
    const QList<TableViewCell*> cells = m_visible.values();
    m_visible.clear();
    for (TableViewCell* cell : cells)
        enqueue(cell);
}

void TableView::layoutContent()
{
    // A nested call, such as setSeparatorStyle() from within a data source callback, returns here
    // without laying out. The flag is cleared only at the end, so an early return added below must
    // clear it too.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const int width = QWidget::width();
    // After a change of the table's width only the content width is adjusted; the height from
    // computeLayout() stays, as row heights are not asked again here.
    if (contentSize().width() != width)
        setContentSize(QSizeF(width, contentSize().height()));
    if (m_headerView)
        setFrameInContent(m_headerView, QRect(0, 0, width, m_headerView->height()));
    if (m_footerView)
        setFrameInContent(m_footerView, QRect(0, int(m_footerTop), width, m_footerView->height()));

    const double top = contentOffset().y();
    const double bottom = top + height();
    TableViewDataSource* source = dataSource();

    QMap<IndexPath, TableViewCell*> keep;
    QList<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[size_t(s)];
        if (QWidget* header = m_headerViews.value(s)) {
            const bool shown = section.headerHeight > 0 && section.headerTop < bottom
                && section.headerTop + section.headerHeight > top;
            if (shown)
                setFrameInContent(header, QRect(0, int(section.headerTop), width, int(section.headerHeight)));
            header->setVisible(shown);
        }
        const std::vector<double>& tops = section.rowTops;
        // Skips sections without rows and those that lie wholly above or below the visible range.
        if (tops.size() < 2 || tops.back() <= top || tops.front() >= bottom)
            continue;
        // First row whose end lies below the top edge.
        auto it = std::upper_bound(tops.begin() + 1, tops.end(), top);
        // With tops 0, 44, 88, 132 and a top edge of 50, the search finds 88 at index 2, so row 1
        // is the first. At exactly 44 the result is the same, because row 0 then ends on the edge
        // and shows nothing.
        for (size_t r = size_t(it - tops.begin()) - 1; r + 1 < tops.size() && tops[r] < bottom; ++r) {
            if (tops[r + 1] > tops[r])
                wanted.append({s, int(r)});
        }
    }
    // Cells whose rows stay in view are taken out of m_visible, so what remains there has scrolled
    // away. Those go to the pool before any new cell is requested, which lets the source reuse
    // them in this same pass.
    for (const IndexPath& path : std::as_const(wanted)) {
        if (TableViewCell* cell = m_visible.take(path))
            keep.insert(path, cell);
    }
    for (TableViewCell* gone : std::as_const(m_visible))
        enqueue(gone);
    m_visible = keep;

    for (const IndexPath& path : std::as_const(wanted)) {
        TableViewCell* cell = m_visible.value(path);
        if (!cell && source) {
            cell = source->cellForRowAtIndexPath(this, path);
            // The row stays empty and is not recorded, so the next layout pass asks the source for
            // it again.
            if (!cell) {
                qCWarning(lcPlatform) << "TableView: no cell for row" << path.section << path.row;
                continue;
            }
            // Done once per cell, however often it is reused. A second connection would make one
            // click on the delete button commit the deletion twice.
            if (!cell->property(AdoptedProperty).toBool()) {
                cell->setProperty(AdoptedProperty, true);
                ++m_cellsMade;
                QPointer<TableViewCell> guard(cell);
                connect(cell, &TableViewCell::deleteConfirmed, this, [this, guard] {
                    if (guard)
                        confirmDelete(guard);
                });
            }
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            // A cell the source handed out twice for two rows is moved to the newer row.
            for (auto it = m_visible.begin(); it != m_visible.end();) {
                it = it.value() == cell ? m_visible.erase(it) : std::next(it);
            }
            m_visible.insert(path, cell);
            // A reused cell may still carry the selection of its former row, so the state is set
            // both ways from m_selected.
            cell->setSelected(m_selected == path);
        }
        if (!cell)
            continue;
        const Section& section = m_sections[size_t(path.section)];
        const double y = section.rowTops[size_t(path.row)];
        const double h = section.rowTops[size_t(path.row) + 1] - y;
        setFrameInContent(cell, QRect(0, int(std::lround(y)), width, int(std::lround(h))));
        if (m_separatorStyle == SeparatorStyle::None)
            cell->setShowsSeparator(false);
        // An invalid colour means none was set, and the cell keeps its own. The inset below works
        // the same way.
        if (m_separatorColor.isValid())
            cell->setSeparatorColor(m_separatorColor);
        if (m_separatorInset)
            cell->setSeparatorInset(m_separatorInset->first, m_separatorInset->second);
        cell->show();
    }
    // Cells just placed know nothing of editing mode or the swiped row, so the buttons are matched
    // to the rows after all cells are in m_visible.
    updateDeleteButtons();
    m_layingOut = false;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return {};
    const Section& section = m_sections[size_t(indexPath.section)];
    const double y = section.rowTops[size_t(indexPath.row)];
    return QRectF(0, y, width(), section.rowTops[size_t(indexPath.row) + 1] - y);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = m_sections[size_t(section)];
    return QRectF(0, s.headerTop, width(), s.headerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& contentPoint) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const std::vector<double>& tops = m_sections[size_t(s)].rowTops;
        // The range is half open: a point on the line between two rows belongs to the lower one,
        // and a point on a section header or the table footer belongs to no row.
        if (tops.size() < 2 || contentPoint.y() < tops.front() || contentPoint.y() >= tops.back())
            continue;
        // With tops 0, 44, 88 and y = 44 the first greater entry is 88 at index 2, giving row 1.
        // Rows of height 0 are passed over.
        auto it = std::upper_bound(tops.begin(), tops.end(), contentPoint.y());
        return IndexPath{s, int(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_visible.value(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    // Only visible rows are searched, so a cell waiting in the pool has no path.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<TableViewCell*> TableView::visibleCells() const
{
    return m_visible.values();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_visible.keys();
}

QWidget* TableView::headerViewForSection(int section) const
{
    return m_headerViews.value(section);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    const QRectF rect = rectForRowAtIndexPath(indexPath);
    if (rect.isNull())
        return;
    const double h = height();
    const EdgeInsets inset = adjustedContentInset();
    double y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top: y = rect.top() - inset.top; break;
    case ScrollPosition::Middle: y = rect.center().y() - h / 2; break;
    case ScrollPosition::Bottom: y = rect.bottom() - h + inset.bottom; break;
    case ScrollPosition::None:
        // Moves as little as possible, and not at all when the row is already clear of the insets.
        // For a row from 440 to 484 in a table 400 high at offset 0 without insets, y becomes 84.
        if (rect.top() < y + inset.top)
            y = rect.top() - inset.top;
        else if (rect.bottom() > y + h - inset.bottom)
            y = rect.bottom() - h + inset.bottom;
        break;
    }
    // Keeps the target within the scroll range, so a row near the end may stop short of the
    // requested position.
    y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return;
    // At most one row is selected, so the former one is cleared first. The delegate is not told
    // here; only tapped() reports a selection.
    if (m_selected && *m_selected != indexPath)
        deselectRowAtIndexPath(*m_selected, animated);
    m_selected = indexPath;
    // A row out of view has no cell; layoutContent() marks it selected when it gets one.
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    layoutContent();
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    // Cells in view take the colour now; those placed later get it in layoutContent().
    for (TableViewCell* cell : std::as_const(m_visible))
        cell->setSeparatorColor(color);
}

void TableView::setSeparatorInset(double left, double right)
{
    m_separatorInset = std::make_pair(left, right);
    for (TableViewCell* cell : std::as_const(m_visible))
        cell->setSeparatorInset(left, right);
}

void TableView::touchBegan(const QPointF& contentPoint)
{
    // No highlight while a delete button is open, because the coming tap will only close it.
    if (m_swiped || !m_allowsSelection || m_editing)
        return;
    m_highlighted = indexPathForRowAtPoint(contentPoint);
    if (m_highlighted)
        if (TableViewDelegate* del = tableDelegate())
            del->didHighlightRowAtIndexPath(this, *m_highlighted);
}

void TableView::touchEnded()
{
    // Cleared before the delegate is called, so one highlight is not ended twice.
    const std::optional<IndexPath> path = std::exchange(m_highlighted, std::nullopt);
    if (path)
        if (TableViewDelegate* del = tableDelegate())
            del->didUnhighlightRowAtIndexPath(this, *path);
}

void TableView::tapped(const QPointF& contentPoint)
{
    // With a delete button open, a tap anywhere in the rows only closes it and selects nothing.
    if (m_swiped) {
        hideDeleteConfirmation();
        return;
    }
    if (!m_allowsSelection || m_editing)
        return;
    const std::optional<IndexPath> path = indexPathForRowAtPoint(contentPoint);
    if (!path)
        return;
    // Selected before the delegate is called, so the delegate can already read the selection or
    // undo it. Tapping the selected row again reports it again.
    selectRowAtIndexPath(*path);
    if (TableViewDelegate* del = tableDelegate())
        del->didSelectRowAtIndexPath(this, *path);
}

void TableView::horizontalSwipe(const QPointF& contentPoint, double dx, bool finished)
{
    if (!finished || m_editing)
        return;
    // Left is negative. A finished swipe of -45 offers deletion, one of 45 withdraws it, and one
    // of -20 does neither.
    if (dx <= -SwipeDistance) {
        if (const std::optional<IndexPath> path = indexPathForRowAtPoint(contentPoint))
            showDeleteConfirmation(*path);
    } else if (dx >= SwipeDistance) {
        hideDeleteConfirmation();
    }
}

bool TableView::canEdit(const IndexPath& indexPath)
{
    TableViewDataSource* source = dataSource();
    return source && source->canEditRowAtIndexPath(this, indexPath);
}

void TableView::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated);
    m_editing = editing;
    // Entering or leaving editing mode forgets the swiped row, so it does not show its button
    // again afterwards.
    m_swiped.reset();
    updateDeleteButtons();
}

void TableView::showDeleteConfirmation(const IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section) || !canEdit(indexPath))
        return;
    // Replaces any row swiped before, so outside editing mode one row at most offers deletion.
    m_swiped = indexPath;
    updateDeleteButtons();
}

void TableView::hideDeleteConfirmation()
{
    m_swiped.reset();
    updateDeleteButtons();
}

void TableView::updateDeleteButtons()
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        // In editing mode the source is asked about each visible row here, and this runs at the
        // end of every layout pass, so canEditRowAtIndexPath() should be quick.
        const bool shows = m_editing ? canEdit(it.key()) : m_swiped == it.key();
        it.value()->setShowsDeleteConfirmation(shows);
    }
}

void TableView::confirmDelete(TableViewCell* cell)
{
    // The path is looked up at the time of the click, because the cell may have served other rows
    // since it was connected.
    const std::optional<IndexPath> path = indexPathForCell(cell);
    TableViewDataSource* source = dataSource();
    if (!path || !source)
        return;
    m_swiped.reset();
    // The table removes nothing itself: the row goes once the source has changed its data and had
    // the table reload.
    source->commitEditingStyle(this, TableViewDataSource::EditingStyle::Delete, *path);
}

} // namespace platform
