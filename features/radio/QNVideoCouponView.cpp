/*
 * Shows a coupon card in the key window and opens a coupon's detail page. showInKeyWindow()
 * creates the card, fills it and gives it its final frame, from which layoutSubviews() stacks the
 * close button, picture and two text lines. The close button leads to removeFromSuperview().
 * openCoupon() is separate from any card and needs only a page inside a navigation controller.
 */
#include "features/radio/QNVideoCouponView.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"
#include "platform/Window.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

QNVideoCouponView::QNVideoCouponView(QWidget* parent)
    : platform::Control(parent)
    , m_closeButton(new platform::Button(this))
    , m_imageView(new platform::ImageView(this))
    , m_label(new QLabel(this))
    , m_label2(new QLabel(this))
{
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(1, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 128));
    setGraphicsEffect(shadow);
    m_closeButton->setImage(QNImageExtension::imageWithName(QStringLiteral("xiaoxichuangkou_btn_guanbi")));
    m_closeButton->setImage(QNImageExtension::imageWithName(QStringLiteral("xiaoxichuangkou_btn_guanbi-_press")),
                            platform::ControlState::Highlighted);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QNVideoCouponView::removeFromSuperview);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_label->setFont(platform::systemFont(19, true));
    m_label->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    m_label2->setFont(platform::systemFont(12));
    m_label2->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
}

void QNVideoCouponView::removeFromSuperview()
{
    // Hiding and detaching take effect at once, so the window no longer holds the card while it
    // waits to be deleted.
    hide();
    setParent(nullptr);
    // Deferred because this runs from the clicked signal of a child button; deleting the card here
    // would destroy the button while it is still emitting.
    deleteLater();
}

QNVideoCouponView* QNVideoCouponView::showInKeyWindow(const QPointF& windowPoint, const QString& pic,
                                                      const QString& name, const QString& validity)
{
    QWidget* window = platform::Window::keyWindow();
    // Checked before anything is created, so there is no card to clean up; callers must handle the
    // null result.
    if (!window)
        return nullptr;
    auto* tip = new QNVideoCouponView(window);
    tip->setGeometry(QRectF(windowPoint, QSizeF(1, 1)).toRect());
    // Keeps the point unrounded, whereas the widget's geometry above is in whole pixels.
    tip->setOrPoint(windowPoint);
    tip->imageView()->setImageWithURL(QUrl(pic), GWImageService::imageNamed(QStringLiteral("default")),
                                      platform::ImageLoader::RefreshCached);
    tip->label()->setText(name);
    tip->label2()->setText(validity);
    tip->show();
    // Puts the card above the window's other children.
    tip->raise();
    const double W = platform::Screen::mainScreen().width();
    // W is a double, so the height keeps its fraction: with W = 375 and y = 300 the frame is (5,
    // 274, 365, 304.6875).
    platform::ViewFrame::setFrame(tip, QRectF(5, windowPoint.y() - 26, W - 10, W * 13 / 16));
    return tip;
}

void QNVideoCouponView::openCoupon(platform::ViewController* page, const QString& couponId, int up)
{
    // A null page, or one outside a navigation controller, ends the call without opening anything.
    platform::NavigationController* navigation = page ? page->navigationController() : nullptr;
    if (!navigation)
        return;
    QVariantMap values{{QStringLiteral("coupon_id"), couponId}};
    // Zero leaves the key out of the page's values altogether.
    if (up)
        values.insert(QStringLiteral("up"), up);
    navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNCouponDetailController"), {}, values),
                                   true);
}

void QNVideoCouponView::layoutSubviews()
{
    const double w = width();
    const double h = height();
    const QRectF close(w - 67, 6, 60, 26);
    platform::ViewFrame::setFrame(m_closeButton, close);
    // The rows follow from one another: the close button ends at 32, the picture runs from 42 to h
    // - 73, the name from h - 65 to h - 41, and the last line ends at h - 15. Changing the 115
    // shifts both texts.
    const QRectF picture(10, close.bottom() + 10, w - 20, h - 115);
    platform::ViewFrame::setFrame(m_imageView, picture);
    const QRectF name(10, picture.bottom() + 8, w - 20, 24);
    platform::ViewFrame::setFrame(m_label, name);
    platform::ViewFrame::setFrame(m_label2, QRectF(10, name.bottom() + 6, w - 20, 20));
}

void QNVideoCouponView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xbc, 0xbc, 0xbc), 0.5));
    painter.setBrush(Qt::white);
    // Insetting by half the 0.5 pen width keeps the whole border stroke inside the widget, where
    // it isn't clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
}
