/*
 * Lays step texts side by side in a paging scroller and keeps the dots matched to it. A resize and
 * a new text list both rebuild the pages in layoutPages(), since page width and the cut of each
 * text depend on the size. Scrolling moves the dot and emits stepShown(), while a change of dot
 * goes the other way and sets the scroll offset.
 */
#include "features/coupons/QNCouponStepPager.h"

#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/ViewColors.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

QNCouponStepPager::QNCouponStepPager(int scrollerHeight, QWidget* parent)
    : QWidget(parent)
    , m_scrollView(new platform::ScrollView(this))
    , m_pageControl(new platform::PageControl(this))
    , m_scrollerHeight(scrollerHeight)
{
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setDelegate(this);
    m_pageControl->setPageIndicatorTintColor(QColor(Qt::lightGray));
    m_pageControl->setCurrentPageIndicatorTintColor(QColor(Qt::red));
    connect(m_pageControl, &platform::PageControl::valueChanged, this, &QNCouponStepPager::pageValueChanged);
}

void QNCouponStepPager::resizeEvent(QResizeEvent*)
{
    m_scrollView->setGeometry(0, 0, width(), m_scrollerHeight);
    m_pageControl->setGeometry(0, m_scrollerHeight, width(), PageControlHeight);
    layoutPages();
}

void QNCouponStepPager::setStepTexts(const QStringList& texts)
{
    m_texts = texts;
    layoutPages();
}

void QNCouponStepPager::layoutPages()
{
    // Old pages go first, or each rebuild would stack new ones over them. findChildren() returns
    // its own list, so deleting the widgets does not disturb the loop.
    for (QTextEdit* page : m_scrollView->contentView()->findChildren<QTextEdit*>(Qt::FindDirectChildrenOnly))
        delete page;
    const double width = m_scrollView->width();
    const double height = m_scrollerHeight;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        auto* page = new QTextEdit;
        page->setReadOnly(true);
        page->setFrameShape(QFrame::NoFrame);
        page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The document margin is lost on both sides, so the text is fitted to what remains: a
        // margin of 4 leaves 42 of a 50-high page.
        const double margin = page->document()->documentMargin();
        page->setPlainText(fittedText(m_texts[i], page->font(), width - 2 * margin, height - 2 * margin));
        platform::ViewColors::setBackgroundColor(page->viewport(), Qt::transparent);
        m_scrollView->addSubview(page);
        m_scrollView->setFrameInContent(page, QRectF(i * width, 0, width, height));
        page->show();
    }
    m_scrollView->setContentSize(QSizeF(width * m_texts.size(), height));
    m_pageControl->setNumberOfPages(int(m_texts.size()));
}

QString QNCouponStepPager::fittedText(const QString& text, const QFont& font, double width, double height)
{
    const QFontMetricsF metrics(font);
    // Whole lines only, but at least one: height 42 with a line spacing of 15 gives 2.
    const int lines = std::max(1, int(height / metrics.lineSpacing()));
    const auto linesOf = [&](const QString& paragraph) {
        // The rectangle is made far taller than a page so that only the width limits the text. Its
        // measured height divided by the line spacing is then the wrapped line count, and an empty
        // paragraph still counts as one.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1 << 20),
                                                   Qt::TextWordWrap | Qt::TextWrapAnywhere, paragraph);
        return std::max(1, int(std::lround(bounds.height() / metrics.lineSpacing())));
    };
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    int needed = 0;
    for (const QString& paragraph : std::as_const(paragraphs))
        needed += linesOf(paragraph);
    if (needed <= lines)
        return text;
    // Each later paragraph keeps one line, the first takes the lines left; where cut, "…".
    while (paragraphs.size() > lines) {
        // Surplus paragraphs are folded into the one before: three paragraphs A, B and C on 2
        // lines become "A" and "B C". As lines is at least 1, one paragraph is always left to
        // append to.
        const QString last = paragraphs.takeLast();
        paragraphs.last() += QLatin1Char(' ') + last;
    }
    // With 4 lines and 2 paragraphs the first may take 3, and the second keeps 1.
    const int firstLines = lines - int(paragraphs.size()) + 1;
    QStringList fitted;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const int room = i == 0 ? firstLines : 1;
        QString line = paragraphs[i];
        if (linesOf(line) > room) {
            // Cut a character at a time until the rest and the ellipsis fit their lines.
            while (!line.isEmpty() && linesOf(line + QStringLiteral("…")) > room)
                line.chop(1);
            line += QStringLiteral("…");
        }
        fitted << line;
    }
    return fitted.join(QLatin1Char('\n'));
}

void QNCouponStepPager::pageValueChanged()
{
    m_scrollView->setContentOffset(QPointF(m_pageControl->currentPage() * m_scrollView->width(), 0), false);
}

void QNCouponStepPager::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    const int width = scrollView->width();
    // Also keeps the division and the remainder below from running with a zero width.
    if (width <= 0)
        return;
    const double offset = scrollView->contentOffset().x();
    const int page = int(std::round(offset / width));
    if (page < 0 || page >= m_texts.size())
        return;
    // One swipe can report a page twice. At width 320, coming from page 0, offset 170 rounds to
    // page 1 and reports it, 200 reports nothing, and 320 lands on the page and reports it again.
    if (page != m_pageControl->currentPage() || int(offset) % width == 0) {
        m_pageControl->setCurrentPage(page);
        emit stepShown(page);
    }
}
