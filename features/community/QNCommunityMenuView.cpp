/*
 * Draws a strip of column tabs with a sliding underline and reports the chosen tab to a delegate.
 * reloadDataSource builds the tabs and tags each with its index; move() relies on these tags to
 * find the chosen tab, colour it, work out the scroll offset and animate the underline. Both ways
 * of choosing, a tap and setCurrentPage, store m_currentPage first and then call move(), which is
 * also where the delegate is told. The underline outlives each rebuild, while tabs and hairline
 * are made anew.
 */
#include "features/community/QNCommunityMenuView.h"

#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/Animation.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
const char* const QNCommunityMenuHighlighted = "highlighted";
} // namespace

QNCommunityMenuView::QNCommunityMenuView(const QRect& frame, QWidget* parent)
    : platform::ScrollView(parent)
{
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    platform::ViewColors::setBackgroundColor(contentView(), QNCommunityStyle::color(QStringLiteral("#f5f5f5")));
    setBounces(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* line = new QWidget;
    platform::ViewColors::setBackgroundColor(line, QNCommunityStyle::color(QStringLiteral("#f97070")));
    m_lineView = line;
    m_segView = addHairline(frame.width());
}

QNCommunityMenuView::~QNCommunityMenuView()
{
    // The underline waits outside the strip until the first columns arrive.
    if (m_lineView && !m_lineView->parent())
        delete m_lineView;
}

QWidget* QNCommunityMenuView::addHairline(double width)
{
    // Half a pixel at the bottom edge is asked for; QNCommunityStyle::line makes it at least one
    // pixel high.
    QWidget* line = QNCommunityStyle::line(nullptr, QRectF(0, height() - 0.5, width, 0.5), QStringLiteral("#b2b2b2"));
    addSubview(line);
    line->show();
    return line;
}

QList<QLabel*> QNCommunityMenuView::tabs() const
{
    QList<QLabel*> list;
    for (const QPointer<QLabel>& tab : m_tabs) {
        if (tab)
            list.append(tab);
    }
    return list;
}

bool QNCommunityMenuView::isHighlighted(const QLabel* tab)
{
    return tab && tab->property(QNCommunityMenuHighlighted).toBool();
}

void QNCommunityMenuView::setHighlighted(QLabel* tab, bool highlighted)
{
    // The state is kept as a property of the label, so isHighlighted can read it back without
    // comparing colours.
    tab->setProperty(QNCommunityMenuHighlighted, highlighted);
    platform::ViewColors::setTextColor(
        tab, QNCommunityStyle::color(highlighted ? QStringLiteral("#f97070") : QStringLiteral("#666666")));
}

void QNCommunityMenuView::setCurrentPage(qint64 page)
{
    const qint64 old = m_currentPage;
    m_currentPage = page;
    // The value is stored in any case, but a page that is unchanged or not below the page count
    // moves nothing and is not reported.
    if (page != old && m_numberOfPages != 0 && page < m_numberOfPages)
        move();
}

void QNCommunityMenuView::reloadDataSource(const QList<QNColumn>& columns)
{
    // Runs before the new count is stored, so it still acts on the old tabs: if another tab was
    // chosen, move() returns to the first and the delegate follows. On the first load the page is
    // already 0 and nothing happens.
    setCurrentPage(0);
    m_numberOfPages = columns.size();
    // Every sub-view goes; the underline is kept for reuse.
    if (m_lineView)
        m_lineView->setParent(nullptr);
    for (QWidget* child : contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    m_tabs.clear();
    const double h = height();
    if (columns.isEmpty()) {
        setContentSize(QSizeF(0, h));
        // Without columns the underline stays outside the strip, and the destructor deletes it if
        // no columns follow.
        m_segView = addHairline(0);
        return;
    }
    // Up to four columns share the width, more keep a quarter: on a strip 320 wide, two columns
    // get 160 each and six get 80.
    const float slot = float(width()) / float(std::min<qsizetype>(columns.size(), 4));
    const QFont font = platform::systemFont(16);
    const QFontMetricsF metrics(font);
    const int screenWidth = platform::Screen::mainScreen().width();
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = columns[i].column_name;
        // The name's width as a label of the screen's width would show it (several lines at most that wide).
        const double measured = std::min<double>(std::ceil(metrics.horizontalAdvance(name)), screenWidth);
        // With a slot of 80, a name 70 wide gets a tab of 80 and a name 100 wide gets 108.
        const double m = slot < measured ? measured + 8 : slot;
        auto* tab = new QLabel(name);
        tab->setFont(font);
        tab->setAlignment(Qt::AlignCenter);
        setHighlighted(tab, i == 0);
        platform::ViewTag::setTag(tab, i);
        addSubview(tab);
        setFrameInContent(tab, QRectF(x, 0, m, h));
        tab->show();
        m_tabs.append(tab);
        x += m;
    }
    setContentSize(QSizeF(x, h));
    m_segView = addHairline(x);
    addSubview(m_lineView);
    setFrameInContent(m_lineView, QRectF(0, h - 2, slot, 2));
    m_lineView->show();
    // Raised above the tabs and the hairline, which share its place at the bottom edge.
    m_lineView->raise();
}

// One pass over the tabs gathers what the scroll rules need: the chosen tab's left edge, its
// width, and the total width of the tabs from the fifth on. With eight tabs of 80 on a strip of
// 320, choosing index 4 from offset 0 gives 320 + 80 - 320 = 80, just enough to show it whole,
// while index 6, the second-to-last, scrolls by the overflow of 320.
void QNCommunityMenuView::move()
{
    const QList<QLabel*> list = tabs();
    double chosenX = 0;
    double chosenWidth = 0;
    double overflow = 0;
    const qint64 visibleSlots = std::min<qint64>(m_numberOfPages, 4);
    for (QLabel* tab : list) {
        const int tag = platform::ViewTag::tag(tab);
        const double w = frameInContent(tab).width();
        setHighlighted(tab, tag == m_currentPage);
        if (tag == m_currentPage)
            chosenWidth = w;
        if (tag < m_currentPage)
            chosenX += w;
        if (tag >= visibleSlots)
            overflow += w;
    }
    const double stripWidth = width();
    const double contentWidth = contentSize().width();
    const double startOffset = contentOffset().x();
    double targetOffset = startOffset;
    // A strip whose content fits keeps its offset. The order of the cases matters: first, last and
    // second-to-last go by position, before the visibility tests are tried.
    if (contentWidth > stripWidth) {
        if (m_currentPage == 0)
            targetOffset = 0;
        else if (m_currentPage == m_numberOfPages - 1)
            targetOffset = contentWidth - stripWidth;
        else if (m_currentPage == m_numberOfPages - 2)
            targetOffset = overflow;
        else if (chosenX < startOffset)
            targetOffset = chosenX;
        else if (chosenX + chosenWidth > startOffset + stripWidth)
            targetOffset = chosenX + chosenWidth - stripWidth;
        // Keeps the content filling the strip. It stands inside the branch because std::clamp
        // needs an upper bound that is not below the lower one.
        targetOffset = std::clamp(targetOffset, 0.0, contentWidth - stripWidth);
    }
    // Start and end values are fixed here and copied into the step function, so each step blends
    // from the same start: halfway from offset 0 to 80 is 40.
    const QRect lineFrom = m_lineView ? frameInContent(m_lineView) : QRect();
    const QRectF lineTo(chosenX, height() - 2, chosenWidth, 2);
    const double y = contentOffset().y();
    QPointer<QNCommunityMenuView> self(this);
    platform::Animation::animateKeyed(
        this, "move", MoveSeconds, [self, startOffset, targetOffset, lineFrom, lineTo, y](double t) {
            if (!self)
                return;
            self->setContentOffset(QPointF(startOffset + (targetOffset - startOffset) * t, y));
            if (self->m_lineView) {
                const QRectF from(lineFrom);
                self->setFrameInContent(self->m_lineView,
                                        QRectF(from.x() + (lineTo.x() - from.x()) * t, lineTo.y(),
                                               from.width() + (lineTo.width() - from.width()) * t, lineTo.height()));
            }
        });
    // Told from move() itself and not from the animation's steps, so one move gives one report.
    // Tapping the tab already chosen reports it again.
    if (QNCommunityMenuViewDelegate* observer = myDelegate())
        observer->communityMenuViewCurrentPage(this, int(m_currentPage));
}

void QNCommunityMenuView::tapped(const QPointF& contentPoint)
{
    tapAction(contentPoint);
}

void QNCommunityMenuView::tapAction(const QPointF& contentPoint)
{
    // A point outside each tab, such as one past the last, leaves the choice alone.
    for (QLabel* tab : tabs()) {
        if (frameInContent(tab).contains(contentPoint.toPoint())) {
            // Stored directly: the change itself moves nothing, move() does.
            m_currentPage = platform::ViewTag::tag(tab);
            move();
            return;
        }
    }
}

void QNCommunityMenuView::scrollViewDidEndDragging(bool decelerate)
{
    Q_UNUSED(decelerate);
    if (m_numberOfPages == 0)
        return;
    // The check above keeps this from dividing by zero.
    const double slot = double(width()) / double(std::min<qint64>(m_numberOfPages, 4));
    const QPointF point(contentOffset().x(), height() / 2.0);
    for (QLabel* tab : tabs()) {
        const QRect frame = frameInContent(tab);
        if (!frame.contains(point.toPoint()))
            continue;
        const int tag = platform::ViewTag::tag(tab);
        // Picks the nearer slot edge for the tab under the strip's left edge: with slots and tabs
        // of 80, an offset of 100 is 20 into tab 1 and goes back to 80, while 130 is 50 into it
        // and goes on to 160.
        const double offset = point.x() - slot * tag < frame.width() / 2.0 ? slot * tag : slot * (tag + 1);
        setContentOffset(QPointF(offset, contentOffset().y()));
        return;
    }
}
