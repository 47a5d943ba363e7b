/*
 * Keeps a fixed pool of photo views and reuses it for each list of addresses instead of creating
 * views per list. A view's tag is both its index in the address list and its cell on the grid. New
 * addresses and resizes both end in the same layout step.
 */
#include "features/community/QNPhotosView.h"

#include "base/QNFullScreenImageBrowser.h"
#include "base/QNViewExtension.h"
#include "features/community/QNCommunityFrames.h"
#include "platform/ViewTag.h"

QNPhotosView::QNPhotosView(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < MaximumPhotos; ++i) {
        auto* photo = new QNPhotoView(this);
        platform::ViewTag::setTag(photo, i);
        photo->hide();
        m_photoViews.append(photo);
    }
}

void QNPhotosView::setPhotoUrls(const QStringList& photoUrls)
{
    m_photoUrls = photoUrls;
    if (photoUrls.isEmpty()) {
        hide();
        return;
    }
    show();
    for (QNPhotoView* photo : std::as_const(m_photoViews)) {
        const int tag = platform::ViewTag::tag(photo);
        // Tags stop at 8, so addresses past the ninth are kept in m_photoUrls but get no view.
        if (tag < photoUrls.size()) {
            photo->show();
            photo->setPhoto(photoUrls.at(tag));
        } else {
            photo->hide();
        }
    }
    layoutSubviews();
}

void QNPhotosView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QNPhotosView::layoutSubviews()
{
    const int columns = QNCommunityFrames::photoColumns(int(m_photoUrls.size()));
    const QSizeF size = QNCommunityFrames::photoSize();
    const double gap = QNCommunityFrames::PhotoGap;
    for (QNPhotoView* photo : std::as_const(m_photoViews)) {
        // isHidden() reports an explicit hide, so photos are placed even while the grid itself is
        // not yet on screen.
        if (photo->isHidden())
            continue;
        const int tag = platform::ViewTag::tag(photo);
        // With two columns, tag 3 gives 3 % 2 = 1 and 3 / 2 = 1: second column, second row.
        QNViewExtension::setFrame(
            photo,
            QRectF(QPointF((tag % columns) * (size.width() + gap), (tag / columns) * (size.height() + gap)), size));
    }
}

void QNPhotosView::photoClick(QNPhotoView* tapped)
{
    QList<QNBImageView*> shown;
    for (int i = 0; i < std::min<qsizetype>(m_photoUrls.size(), MaximumPhotos); ++i)
        shown.append(m_photoViews.at(i));
    // A null view, or one beyond the current addresses, opens nothing.
    if (tapped && shown.contains(tapped))
        QNFullScreenImageBrowser::sharedInstance().showFullScreenImageViews(shown, tapped);
}
