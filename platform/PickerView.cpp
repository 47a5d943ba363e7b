/*
 * Shows one column of choices in a QListWidget and keeps the chosen row in m_selected, from which
 * the list's highlight is redrawn. reloadAllComponents() copies the row count and titles into list
 * items, so later queries answer from those items without asking the data source or delegate
 * again. Taps and selectRow() both store the row and call markSelected(), but only a tap reaches
 * the delegate.
 */
#include "platform/PickerView.h"

#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/Screen.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace platform {

PickerView::PickerView(QWidget* parent)
    : QWidget(parent)
{
    resize(Screen::mainScreen().width(), DefaultHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus the list gets no keys, so arrow keys cannot move its highlight away from
    // m_selected.
    m_list->setFocusPolicy(Qt::NoFocus);
    QFont font = m_list->font();
    font.setPixelSize(20);
    m_list->setFont(font);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { rowTapped(m_list->row(item)); });
}

PickerView::~PickerView() = default;

void PickerView::setDataSource(PickerViewDataSource* dataSource)
{
    m_dataSource.set(dataSource);
}

void PickerView::setDelegate(PickerViewDelegate* delegate)
{
    m_delegate.set(delegate);
}

void PickerView::reloadAllComponents()
{
    m_list->clear();
    PickerViewDataSource* source = dataSource();
    const int rows = source ? std::max(0, source->numberOfRowsInComponent(this, 0)) : 0;
    PickerViewDelegate* titles = delegate();
    for (int row = 0; row < rows; ++row) {
        // Giving the list as parent appends the item and makes the list its owner; clear() deletes
        // it on the next reload.
        auto* item = new QListWidgetItem(titles ? titles->titleForRow(this, row, 0) : QString(), m_list);
        item->setTextAlignment(Qt::AlignCenter);
        // At 36 pixels a row, the default height of 216 shows six rows.
        item->setSizeHint(QSize(0, 36));
    }
    // The choice survives a reload by index, not by title: row 4 stays chosen among five rows, but
    // is dropped when only four come back.
    if (m_selected >= rows)
        m_selected = -1;
    markSelected();
}

void PickerView::markSelected()
{
    m_list->clearSelection();
    // item() gives null for -1, so with no choice the highlight is just cleared.
    if (QListWidgetItem* item = m_list->item(m_selected))
        item->setSelected(true);
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component == 0 ? m_list->count() : 0;
}

QString PickerView::titleForRow(int row, int component) const
{
    const QListWidgetItem* item = component == 0 ? m_list->item(row) : nullptr;
    return item ? item->text() : QString();
}

int PickerView::selectedRowInComponent(int component) const
{
    return component == 0 ? m_selected : -1;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component != 0 || row < 0 || row >= m_list->count())
        return;
    m_selected = row;
    markSelected();
    // The flag decides where the row ends up: centred, or moved just far enough to be seen.
    m_list->scrollToItem(m_list->item(row),
                         animated ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

QRect PickerView::rectForRow(int row, int component) const
{
    const QListWidgetItem* item = component == 0 ? m_list->item(row) : nullptr;
    if (!item)
        return {};
    const QRect inViewport = m_list->visualItemRect(item);
    // The item's rectangle is relative to the scrolled viewport, so it changes as the list scrolls
    // and may lie outside the picker.
    return QRect(m_list->viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

void PickerView::rowTapped(int row)
{
    if (row < 0)
        return;
    // Stored before the delegate is told, so it can already read the new choice from the picker.
    // Tapping the chosen row tells it again.
    m_selected = row;
    markSelected();
    if (PickerViewDelegate* d = delegate())
        d->didSelectRow(this, row, 0);
}

} // namespace platform
