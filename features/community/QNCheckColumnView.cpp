/*
 * Builds a column picker whose title strip, list area and two buttons are made once, while the
 * rows are rebuilt from each column list given. Two row pointers carry the state: the default row
 * is only a visual hint, and the selected row, set by a tap, is what gets reported. A tap on a row
 * goes through getColumnTitle, a press on a bottom button through click, which tells the delegate
 * or shows a hint. Closing the picker is left to the delegate's side.
 */
#include "features/community/QNCheckColumnView.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNImageExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QPainterPath>

QNCheckColumnView::QNCheckColumnView(QWidget* parent)
    : QWidget(parent)
{
    resize(Width, Height);
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    addSubviews();
    addCancelAndConfirm();
}

void QNCheckColumnView::addSubviews()
{
    auto* title = new platform::Button(this);
    title->setGeometry(0, 0, Width, 45);
    title->setBackgroundColor(QNCommunityStyle::color(QStringLiteral("#f97070")));
    title->setTitle(QStringLiteral("选择栏目"));
    title->setTitleColor(Qt::white);
    title->setTitleColor(Qt::white, platform::ControlState::Disabled);
    // The strip is a button used only for its look, so it must not take mouse events.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* list = new QWidget(this);
    list->setGeometry(0, 45, Width, 150);
    m_listView = list;
}

void QNCheckColumnView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void QNCheckColumnView::setColumns(const QList<QNColumn>& columns)
{
    m_columns = columns;
    addMiddleView();
}

void QNCheckColumnView::setLastSelectColumnId(const QString& columnId)
{
    m_lastSelectColumnId = columnId;
    // Marking runs here and again after the rows are built, so the id and the columns can be set
    // in either order.
    markDefault();
}

QList<QNButton*> QNCheckColumnView::rows() const
{
    // Collects the living rows into a separate list, which lets addMiddleView delete them while it
    // loops.
    QList<QNButton*> list;
    for (const QPointer<QNButton>& row : m_rows) {
        if (row)
            list.append(row);
    }
    return list;
}

void QNCheckColumnView::addMiddleView()
{
    for (QNButton* row : rows())
        delete row;
    m_rows.clear();
    m_defaultSelectedBtn = nullptr;
    m_selectedBtn = nullptr;
    const int n = int(m_columns.size());
    if (n == 0)
        return;
    // Four columns give 37.5 each. Rounding outwards makes row 0 cover 0 to 38 and row 1 start at
    // 37, so neighbours may overlap by a pixel but leave no gap.
    const double rowHeight = 150.0 / n;
    for (int i = 0; i < n; ++i) {
        auto* row = new QNButton(m_listView);
        row->setGeometry(QRectF(0, i * rowHeight, Width, rowHeight).toAlignedRect());
        row->setTitle(m_columns[i].column_name);
        // The accessible name carries the column id; markDefault compares it and click reports it.
        row->setAccessibleName(m_columns[i].column_id);
        row->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_unsel")));
        row->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_sel")),
                      platform::ControlState::Selected);
        connect(row, &platform::Button::clicked, this, [this, row] { getColumnTitle(row); });
        row->show();
        m_rows.append(row);
    }
    markDefault();
}

void QNCheckColumnView::markDefault()
{
    for (QNButton* row : rows()) {
        // Without the empty check, having no last choice would match a column whose id is empty.
        if (!m_lastSelectColumnId.isEmpty() && row->accessibleName() == m_lastSelectColumnId) {
            row->setSelected(true);
            m_defaultSelectedBtn = row;
        }
    }
}

void QNCheckColumnView::addCancelAndConfirm()
{
    QNCommunityStyle::line(this, QRectF(0, 204, Width, 0.5), QStringLiteral("#cecece"));
    // The divider is made before the buttons, which stack above it, so it shows only in the gap
    // between them: cancel ends at 137 and confirm starts at 139.
    QNCommunityStyle::line(this, QRectF(137.5, 205, 0.5, 45), QStringLiteral("#cecece"));
    const auto add = [this](const QString& title, int tag, const QRect& frame) {
        auto* button = new platform::Button(this);
        button->setGeometry(frame);
        button->setTitle(title);
        button->setBackgroundColor(Qt::white);
        button->setTitleColor(QNCommunityStyle::color(QStringLiteral("#f97070")));
        platform::ViewTag::setTag(button, tag);
        connect(button, &QAbstractButton::pressed, this, [this, button] { click(button); });
        return button;
    };
    m_cancel = add(QStringLiteral("取消"), 0, QRect(0, 205, 137, 45));
    m_confirm = add(QStringLiteral("确定"), 1, QRect(139, 205, 136, 45));
}

void QNCheckColumnView::getColumnTitle(QNButton* row)
{
    // The hint gives way to a real choice: with A as default, a first tap on B clears A, marks B
    // and makes B the row that click reports.
    if (m_defaultSelectedBtn)
        m_defaultSelectedBtn->setSelected(false);
    if (row == m_selectedBtn)
        return;
    if (m_selectedBtn)
        m_selectedBtn->setSelected(false);
    row->setSelected(true);
    m_selectedBtn = row;
}

void QNCheckColumnView::click(platform::Button* button)
{
    const int tag = platform::ViewTag::tag(button);
    // Cancel gets through with or without a choice, confirm only with one. After a tap, cancel
    // passes that row's id and name as well, so the delegate has to decide by the tag.
    if (m_selectedBtn || tag != 1) {
        if (QNCheckColumnViewDelegate* observer = delegate())
            observer->checkColumnViewWithBtnTag(tag, m_selectedBtn ? m_selectedBtn->accessibleName() : QString(),
                                                m_selectedBtn ? m_selectedBtn->title() : QString());
        return;
    }
    ProgressHUDVQ::showError(QStringLiteral("请选择栏目"));
}
