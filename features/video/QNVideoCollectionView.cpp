/*
 * Builds a favourite's tile and arranges it for a single programme or for a group. The constructor
 * makes the views once and ties the pressed colour to the touch signals; layoutSubviews then
 * chooses the frames from m_isGroup. Picture, text and check mark state are set from outside
 * through the accessors.
 */
#include "features/video/QNVideoCollectionView.h"

#include "base/QNImageExtension.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

QNVideoCollectionView::QNVideoCollectionView(QWidget* parent)
    : platform::Control(parent)
{
    // Creation order is stacking order: the group frame lies under the picture, and the check
    // mark, made last, lies on top.
    m_background = new platform::ImageView(this);
    m_background->setImage(QNImageExtension::imageWithName(QStringLiteral("dainyingjinxuan")));
    m_imageView = new platform::ImageView(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_label = new QLabel(this);
    m_label->setFont(platform::systemFont(14));
    m_label->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_imageView2 = new platform::ImageView(this);
    m_imageView2->setObjectName(QStringLiteral("checkMark"));
    m_imageView2->setContentMode(platform::ImageView::ContentMode::AspectFit);
    // The plain image stands for unselected and the highlighted one for selected, so the owner
    // switches the mark with setHighlighted.
    m_imageView2->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_bianji_weixuanzhe")));
    m_imageView2->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("icon_bianji_xuanzhe")));
    platform::ViewColors::setBackgroundColor(m_imageView2, QColor(0, 0, 0, 153));
    for (QWidget* view : {static_cast<QWidget*>(m_background), static_cast<QWidget*>(m_imageView),
                          static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_imageView2)}) {
        // Presses pass through the children to the tile itself; otherwise a touch on the picture
        // or the name would not reach the control.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
    }
    m_background->hide();
    connect(this, &platform::Control::touchDown, this,
            [this] { platform::ViewColors::setBackgroundColor(this, QColor(0xe2, 0xe2, 0xe2)); });
    // The grey must be cleared on release inside, on release outside and on cancel, or the tile
    // would stay grey.
    for (auto signal : {&platform::Control::touchUpInside, &platform::Control::touchUpOutside}) {
        connect(this, signal, this, [this] { platform::ViewColors::setBackgroundColor(this, Qt::transparent); });
    }
    connect(this, &platform::Control::touchCancel, this,
            [this] { platform::ViewColors::setBackgroundColor(this, Qt::transparent); });
}

void QNVideoCollectionView::setIsGroup(bool isGroup)
{
    m_isGroup = isGroup;
    // The frame's visibility and the picture's size are decided at layout, so a change here needs
    // a new one.
    setNeedsLayout();
}

void QNVideoCollectionView::layoutSubviews()
{
    const double w = width();
    const double h = height();
    m_background->setVisible(m_isGroup);
    double labelY = 0;
    if (m_isGroup) {
        const QRectF background(0, 0, w, h - 30);
        platform::ViewFrame::setFrame(m_background, background);
        // A group's picture takes the top 35 % of the frame: at h = 130 the frame is 100 high, the
        // picture 35, and the name fills 100 to 130.
        platform::ViewFrame::setFrame(m_imageView, QRectF(0, 0, w, background.height() * 0.35));
        labelY = background.bottom();
    } else {
        platform::ViewFrame::setFrame(m_imageView, QRectF(0, 0, w, h - 30));
        labelY = h - 30;
    }
    // 23 points square, 5 from the top and from the right edge.
    platform::ViewFrame::setFrame(m_imageView2, QRectF(w - 28, 5, 23, 23));
    platform::ViewFrame::setFrame(m_label, QRectF(0, labelY, w, 30));
}
