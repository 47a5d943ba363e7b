#include "features/coupons/QNCouponStepPager.h"

#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/ViewColors.h"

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
    for (QTextEdit* page : m_scrollView->contentView()->findChildren<QTextEdit*>(Qt::FindDirectChildrenOnly))
        delete page;
    const double width = m_scrollView->width();
    const double height = m_scrollerHeight;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        auto* page = new QTextEdit;
        page->setReadOnly(true);
        page->setFrameShape(QFrame::NoFrame);
        page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page->setPlainText(m_texts[i]);
        platform::ViewColors::setBackgroundColor(page->viewport(), Qt::transparent);
        m_scrollView->addSubview(page);
        m_scrollView->setFrameInContent(page, QRectF(i * width, 0, width, height));
        page->show();
    }
    m_scrollView->setContentSize(QSizeF(width * m_texts.size(), height));
    m_pageControl->setNumberOfPages(int(m_texts.size()));
}

void QNCouponStepPager::pageValueChanged()
{
    m_scrollView->setContentOffset(QPointF(m_pageControl->currentPage() * m_scrollView->width(), 0), false);
}

void QNCouponStepPager::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    const int width = scrollView->width();
    if (width <= 0)
        return;
    const double offset = scrollView->contentOffset().x();
    const int page = int(std::round(offset / width));
    if (page < 0 || page >= m_texts.size())
        return;
    if (page != m_pageControl->currentPage() || int(offset) % width == 0) {
        m_pageControl->setCurrentPage(page);
        emit stepShown(page);
    }
}
