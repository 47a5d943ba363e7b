/*
 * Turns the messages of a data source into the rows of a table. Rows serves the table as both data
 * source and delegate, and keeps three lists with one entry per row: message, date flag and
 * height. reloadData() fills them through read(), which sorts, then sets the flags, then measures;
 * after that the base table reloads from them. A change of width redoes just the heights.
 */
#include "platform/BubbleTableView.h"

#include "platform/BubbleTableViewCell.h"
#include "platform/BubbleTableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QResizeEvent>
#include <algorithm>

namespace platform {

// The table's own data source and delegate over the ordered messages.
class BubbleTableView::Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(BubbleTableView* table)
        : m_table(table)
    {
    }

    void read()
    {
        m_bubbles.clear();
        // Without a source the list stays empty, and a negative count is taken as zero.
        if (BubbleTableViewDataSource* source = m_source.get()) {
            const int count = std::max(0, source->rowsForBubbleTable(m_table));
            for (int row = 0; row < count; ++row)
                m_bubbles.append(source->bubbleTableViewDataForRow(m_table, row));
        }
        // Two undated messages compare as equal, so the stable sort leaves them in source order.
        // Messages dated 10:05, none, 10:00 come out as none, 10:00, 10:05.
        std::stable_sort(m_bubbles.begin(), m_bubbles.end(), [](const BubbleData& a, const BubbleData& b) {
            if (!a.date.isValid() || !b.date.isValid())
                return !a.date.isValid() && b.date.isValid();
            return a.date < b.date;
        });
        m_showsDate.clear();
        // Needs the sorted order, as each message is compared with the one before it. Dates none,
        // 10:00, 10:00, 10:05 give false, true, false, true.
        for (qsizetype i = 0; i < m_bubbles.size(); ++i) {
            const QDateTime& date = m_bubbles[i].date;
            m_showsDate.append(date.isValid()
                               && (i == 0 || !m_bubbles[i - 1].date.isValid() || date > m_bubbles[i - 1].date));
        }
        measure();
    }

    void measure()
    {
        // Kept so that resizeEvent() can tell whether the heights are out of date.
        m_width = m_table->viewport()->width();
        m_heights.clear();
        for (qsizetype i = 0; i < m_bubbles.size(); ++i)
            m_heights.append(BubbleTableViewCell::heightForBubble(m_bubbles[i], m_showsDate[i], m_width));
    }

    int numberOfRowsInSection(TableView*, int) override { return int(m_bubbles.size()); }

    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override
    {
        // The cast relies on the table's constructor registering a factory for this identifier
        // that makes this cell type.
        auto* cell = static_cast<BubbleTableViewCell*>(
            tableView->dequeueReusableCell(BubbleTableViewCell::ReuseIdentifier, indexPath));
        const BubbleData& data = m_bubbles.at(indexPath.row);
        cell->setBubble(data, m_showsDate.at(indexPath.row),
                        data.type == BubbleData::Type::Mine ? m_mineImage : m_otherImage, m_capInsets);
        return cell;
    }

    std::optional<double> heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        return m_heights.value(indexPath.row, 0);
    }

    BubbleTableView* m_table;
    WeakDelegate<BubbleTableViewDataSource> m_source;
    QList<BubbleData> m_bubbles;
    QList<bool> m_showsDate;
    QList<double> m_heights;
    int m_width = -1;
    QImage m_mineImage;
    QImage m_otherImage;
    QMargins m_capInsets;
};

BubbleTableView::BubbleTableView(QWidget* parent)
    : TableView(parent)
    , m_rows(std::make_unique<Rows>(this))
{
    registerCellFactory(BubbleTableViewCell::ReuseIdentifier, [](const QString&) { return new BubbleTableViewCell; });
    setAllowsSelection(false);
    TableView::setDataSource(m_rows.get());
    TableView::setDelegate(m_rows.get());
}

BubbleTableView::~BubbleTableView()
{
    // m_rows is destroyed before the TableView base, so the base lets go of it first.
    TableView::setDataSource(nullptr);
    TableView::setDelegate(nullptr);
}

BubbleTableViewDataSource* BubbleTableView::bubbleDataSource() const
{
    return m_rows->m_source.get();
}

void BubbleTableView::setBubbleDataSource(BubbleTableViewDataSource* dataSource)
{
    // Nothing is read here; the messages change at the next reloadData().
    m_rows->m_source.set(dataSource);
}

void BubbleTableView::setBubbleImages(const QImage& mine, const QImage& someoneElse, const QMargins& capInsets)
{
    // Cells get their picture in cellForRowAtIndexPath(), so one already filled keeps the old
    // picture until it is filled again.
    m_rows->m_mineImage = mine;
    m_rows->m_otherImage = someoneElse;
    m_rows->m_capInsets = capInsets;
}

void BubbleTableView::reloadData()
{
    m_rows->read();
    TableView::reloadData();
}

QList<BubbleData> BubbleTableView::bubbles() const
{
    return m_rows->m_bubbles;
}

bool BubbleTableView::showsDateAtRow(int row) const
{
    return m_rows->m_showsDate.value(row, false);
}

void BubbleTableView::resizeEvent(QResizeEvent* event)
{
    TableView::resizeEvent(event);
    // Lines wrap at the width, so the heights follow it.
    if (viewport()->width() != m_rows->m_width && !m_rows->m_bubbles.isEmpty()) {
        m_rows->measure();
        TableView::reloadData();
    }
}

} // namespace platform
