/*
 * Feeds a carousel with pictures and titles from one list and sorts taps by where they land. The
 * base class asks for a page by index, and the title is worked out again from the current index on
 * each scroll. Index checks guard both lookups, giving a page without an image or an empty title.
 */
#include "features/video/QNVideoBannarView.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/ViewColors.h"

#include <QLabel>

QNVideoBannarView::QNVideoBannarView(const QRect& frame, QWidget* parent)
    : CycleScrollView(frame, AnimationSeconds, parent)
{
    platform::ViewColors::setBackgroundColor(this, QColor(255, 255, 255, 245));
    setFetchContentViewAtIndex([this](int index) -> QWidget* {
        auto* picture = new platform::ImageView;
        picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
        if (index >= 0 && index < m_dataArray.size()) {
            picture->setImageWithURL(QUrl(m_dataArray.at(index).view_url),
                                     GWImageService::imageNamed(QStringLiteral("default")),
                                     platform::ImageLoader::RefreshCached);
        }
        return picture;
    });
    // The carousel's own tap has no point: it counts as a tap on the picture.
    CycleScrollView::setTapActionBlock([this](int index) {
        // The setter is called with its base class name because this class has its own of the same
        // name, which would store this lambda in m_tapAction and make it call itself.
        if (m_tapAction && !m_dataArray.isEmpty())
            m_tapAction(index);
    });
}

void QNVideoBannarView::setDataArray(const QList<QNVideoViewsModel>& dataArray)
{
    m_dataArray = dataArray;
    const int count = int(dataArray.size());
    // Comes after the list is stored, since the pages are built from m_dataArray at once.
    setTotalPagesCount([count] { return count; });
    showTitle();
}

void QNVideoBannarView::showTitle()
{
    const int index = currentPageIndex();
    setTitle(index >= 0 && index < m_dataArray.size() ? m_dataArray.at(index).view_titel : QString());
    setShowCoverTitle(true);
}

void QNVideoBannarView::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // The base goes first so that the title follows the page index it leaves behind.
    CycleScrollView::scrollViewDidScroll(scrollView);
    showTitle();
}

void QNVideoBannarView::contentViewTapAction(const QPointF& point)
{
    if (m_dataArray.isEmpty())
        return;
    const int index = currentPageIndex();
    QWidget* strip = cover();
    if (strip && strip->isVisible() && strip->geometry().contains(point.toPoint())) {
        QLabel* label = titleLabel();
        // The point is in the banner's coordinates and is mapped into the label's before the test.
        if (!label || !label->rect().contains(label->mapFrom(this, point.toPoint())))
            return;
        if (m_tapTitleAction)
            m_tapTitleAction(index);
        else if (m_tapAction)
            m_tapAction(index);
        return;
    }
    if (m_tapAction)
        m_tapAction(index);
}
