/*
 * Lays out one table row of square category buttons and reports which was tapped. The setters only
 * store the categories, index path and delegate; layoutSubviews then builds the buttons and lines
 * from them, so new data shows at the next layout. A tap passes through clicked to the delegate,
 * which reads selectIndex back from the cell.
 */
#include "features/video/QNVidelCategoryCell.h"

#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"

namespace {

void categoryCellLine(QWidget* view, const QRectF& frame)
{
    auto* line = new QWidget(view);
    platform::ViewColors::setBackgroundColor(line, QColor(0xbc, 0xbc, 0xbc));
    // The line lies over the buttons' edges, so touches have to pass through it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hairline of 0.5 is widened to 1 in its thin direction; the long side stays as it is.
    platform::ViewFrame::setFrame(line, QRectF(frame.topLeft(), frame.size().expandedTo(QSizeF(1, 1))));
    line->show();
}

} // namespace

QNVidelCategoryCell::QNVidelCategoryCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
}

QNVidelCategoryCell* QNVidelCategoryCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null for a cell of another class, and then, as without a table, a new cell is
    // made.
    auto* cell = tableView
        ? qobject_cast<QNVidelCategoryCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNVidelCategoryCell;
}

double QNVidelCategoryCell::heightWithContent()
{
    return platform::Screen::mainScreen().width() / 3.0;
}

void QNVidelCategoryCell::layoutSubviews()
{
    QWidget* content = contentView();
    // A reused cell still has its old buttons. They are detached at once so the next layout does
    // not find them, but deleted later, since a layout may be set off from a button's own click.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    const double a = heightWithContent();
    const qsizetype n = m_dataArray.size();
    for (qsizetype i = 0; i < n; ++i) {
        auto* button = new platform::Button(content);
        button->setBackgroundColor(Qt::white);
        button->setTitle(m_dataArray.at(i).category_name);
        button->setTitleColor(QColor(0x33, 0x33, 0x33));
        button->setTitleColor(Qt::white, platform::ControlState::Highlighted);
        platform::ViewTag::setTag(button, int(i));
        // On a screen 320 wide a is about 106.67, so the third button starts at about 213.33.
        platform::ViewFrame::setFrame(button, QRectF(a * double(i), 0, a, a));
        QObject::connect(button, &QAbstractButton::pressed, button,
                         [button] { button->setBackgroundColor(QColor(0xe2, 0xe2, 0xe2)); });
        QObject::connect(button, &QAbstractButton::released, button,
                         [button] { button->setBackgroundColor(Qt::white); });
        QObject::connect(button, &QAbstractButton::clicked, this, [this, i] { clicked(int(i)); });
        button->show();
        // Ends at the button's right edge: for the first button it starts at about 106.17.
        categoryCellLine(content, QRectF(a * double(i + 1) - 0.5, 0, 0.5, a));
    }
    // Other rows need no top line, as the row above draws one at its bottom.
    if (m_indexPath.row == 0)
        categoryCellLine(content, QRectF(0, 0, a * double(n), 0.5));
    categoryCellLine(content, QRectF(0, a - 0.5, a * double(n), 0.5));
}

void QNVidelCategoryCell::clicked(int index)
{
    QNVidelCategoryCellDelegate* d = delegate();
    if (!d)
        return;
    // Stored before the call because the delegate is given only the cell; without a delegate the
    // old index stays.
    m_selectIndex = index;
    d->videlCategoryCell(this);
}
