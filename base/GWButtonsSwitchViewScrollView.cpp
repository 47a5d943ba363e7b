/*
 * Shows a row of tab buttons above a horizontally paged area, one page per button.
 * initItemButtonHeight() stores the tabs and builds everything from the widget's present size.
 * From then on m_currentTag names the selected button, and the highlight image and the line follow
 * it. A click moves the pages to match the button, while a finished swipe selects the button to
 * match the page. Buttons and their backgrounds have parallel tag ranges, so one tag leads to the
 * other.
 */
#include "base/GWButtonsSwitchViewScrollView.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/ViewTag.h"

#include <QLabel>
#include <cmath>

namespace {

// The backgrounds stretch everything but their right-most point.
const QMargins BackgroundCaps(0, 0, 1, 0);

} // namespace

GWButtonsSwitchViewScrollView::GWButtonsSwitchViewScrollView(QWidget* parent)
    : QWidget(parent)
{
    m_titleFont = font();
    m_titleFont.setPixelSize(17);
}

platform::ScrollView* GWButtonsSwitchViewScrollView::itemsDetailScrollView()
{
    if (!m_itemsDetailScrollView) {
        m_itemsDetailScrollView = new platform::ScrollView(this);
        m_itemsDetailScrollView->setBounces(false);
        m_itemsDetailScrollView->setPagingEnabled(true);
        m_itemsDetailScrollView->setAlwaysBounceHorizontal(false);
        m_itemsDetailScrollView->setAlwaysBounceVertical(false);
        m_itemsDetailScrollView->setDelegate(this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_itemsDetailScrollView->show();
    }
    return m_itemsDetailScrollView;
}

QLabel* GWButtonsSwitchViewScrollView::lineLabel()
{
    if (!m_lineLabel) {
        m_lineLabel = new QLabel;
        // At least 1, so that reading the line before any tabs are set doesn't divide by zero.
        const int n = std::max<qsizetype>(1, m_buttonsInfoList.size());
        m_lineLabel->setGeometry(0, int(std::lround(m_itemButtonHeight - 2)), width() / int(n), 2);
        m_lineLabel->setAutoFillBackground(true);
        QPalette palette = m_lineLabel->palette();
        palette.setColor(QPalette::Window, QColor(0x00, 0x7a, 0xff)); // the system blue
        m_lineLabel->setPalette(palette);
    }
    return m_lineLabel;
}

// Images, title colour and font are read while building, so set them before this call. An empty
// list is refused, because the tab width is the view's width divided by the number of tabs.
void GWButtonsSwitchViewScrollView::initItemButtonHeight(float height, const QList<GWItemAndViewInfo>& buttons)
{
    if (buttons.isEmpty())
        return;
    m_itemButtonHeight = height;
    m_buttonsInfoList = buttons;
    initItemButton(geometry());
}

void GWButtonsSwitchViewScrollView::initItemButton(const QRect& frame)
{
    const int W = frame.width();
    const int H = frame.height();
    const double h = m_itemButtonHeight;
    const int n = int(m_buttonsInfoList.size());
    const float b = float(W) / float(n);

    m_topButtonView = new QWidget(this);
    m_topButtonView->setGeometry(0, 0, W, int(std::lround(h)));
    m_topButtonView->show();

    platform::ScrollView* pages = itemsDetailScrollView();
    pages->setGeometry(0, int(std::lround(h)), W, H - int(std::lround(h)));
    // The content is as tall as the whole view, not as the paged area.
    pages->setContentSize(QSizeF(double(W) * n, H));

    for (int i = 0; i < n; ++i) {
        const QRectF place(double(b) * i, 0, b, h);
        // Both edges are rounded, not the width, so neighbours meet without gaps or overlap: 320
        // for three tabs gives edges 0, 107, 213 and 320, and widths 107, 106 and 107.
        const QRect pixels(int(std::lround(place.left())), 0,
                           int(std::lround(place.right())) - int(std::lround(place.left())), int(std::lround(h)));
        // Without a normal image no background views are made, and showBackground() then finds
        // nothing to change.
        if (!m_buttonViewBgImage.isNull()) {
            auto* background = new platform::ImageView(m_buttonViewBgImage, m_topButtonView);
            background->setImageCaps(BackgroundCaps);
            background->setGeometry(pixels);
            platform::ViewTag::setTag(background, BackgroundTagBase + i);
            background->show();
        }
        // Created after the background in the same parent, so it lies above it and receives the
        // clicks.
        auto* button = new platform::Button(m_topButtonView);
        button->setGeometry(pixels);
        platform::ViewTag::setTag(button, ButtonTagBase + i);
        button->setTitle(m_buttonsInfoList[i].title());
        button->setTitleColor(m_titleColor);
        button->setTitleFont(m_titleFont);
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonAction(button); });
        button->show();

        if (QWidget* page = m_buttonsInfoList[i].view()) {
            // Page i starts at i view widths, the same offset buttonAction() scrolls to.
            page->setGeometry(W * i, 0, W, pages->height());
            pages->addSubview(page);
        }
    }

    // The tab of the page showing (the first: the paged area starts at offset 0).
    const int index = pages->width() > 0 ? int(std::abs(pages->contentOffset().x()) / pages->width()) : 0;
    m_currentTag = ButtonTagBase + index;
    showBackground(m_currentTag, m_buttonViewSelectedBgImage);
    lineLabel()->setParent(m_topButtonView);
    moveLineUnder(m_currentTag);
    // Needed because setParent() hides the widget.
    lineLabel()->show();
}

void GWButtonsSwitchViewScrollView::showBackground(int buttonTag, const QImage& image)
{
    // Shifts the button's tag into the background range. The cast also covers a failed lookup, so
    // a tab without a background is skipped.
    if (auto* background = qobject_cast<platform::ImageView*>(
            platform::ViewTag::viewWithTag(m_topButtonView, buttonTag + (BackgroundTagBase - ButtonTagBase))))
        background->setImage(image);
}

void GWButtonsSwitchViewScrollView::moveLineUnder(int buttonTag)
{
    if (QWidget* button = platform::ViewTag::viewWithTag(m_topButtonView, buttonTag);
        button && button != m_topButtonView)
        lineLabel()->setGeometry(button->x(), button->height() - 2, button->width(), 2);
}

void GWButtonsSwitchViewScrollView::buttonAction(platform::Button* button)
{
    if (!button || !m_topButtonView)
        return;
    // The old tab gets its normal image back before m_currentTag is overwritten, as the tag is the
    // sole record of which tab was selected.
    showBackground(m_currentTag, m_buttonViewBgImage);
    m_currentTag = platform::ViewTag::tag(button);
    showBackground(m_currentTag, m_buttonViewSelectedBgImage);
    moveLineUnder(m_currentTag);
    // The third tab in a view 320 wide scrolls to 640.
    itemsDetailScrollView()->setContentOffset(QPointF(double(width()) * (m_currentTag - ButtonTagBase), 0));
}

void GWButtonsSwitchViewScrollView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    if (!m_topButtonView || scrollView->width() <= 0)
        return;
    // The normal image is set first and the selected one after it, so a swipe that falls back to
    // the same page still leaves its tab highlighted.
    showBackground(m_currentTag, m_buttonViewBgImage);
    const int index = int(std::abs(scrollView->contentOffset().x()) / scrollView->width());
    showBackground(ButtonTagBase + index, m_buttonViewSelectedBgImage);
    m_currentTag = ButtonTagBase + index;
    moveLineUnder(m_currentTag);
}
