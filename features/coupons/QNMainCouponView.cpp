/*
 * Shows a heading over three pictures, filled from a coupon list fetched over the network. The
 * constructor builds the child views, lays them out while the list is still empty and starts the
 * request; the answer replaces m_coupons and lays out again. layoutStrip alone turns the list and
 * the current size into visibility, frames and images, so it must run after either changes. Taps
 * open pages through push, which finds the navigation stack from the key window, so the strip
 * needs no link to the page around it.
 */
#include "features/coupons/QNMainCouponView.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/AnalyticsService.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TabBarController.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/Window.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>

PLATFORM_REGISTER_OBJECT(QNMainCouponView)

namespace qnmaincouponview {

QLabel* headingLabel(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(12));
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(label, Qt::black);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace qnmaincouponview

int QNMainCouponView::defaultHeight()
{
    // Multiplies before the integer division to lose less: a width of 375 gives 1125 / 4 = 281,
    // plus 59 is 340. The 59 is the 44 heading, the 10 gap between the picture rows and 5 left at
    // the bottom.
    return platform::Screen::mainScreen().width() * 3 / 4 + 59;
}

QNMainCouponView::QNMainCouponView()
    : QNMainCouponView(QRect())
{
}

QNMainCouponView::QNMainCouponView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    // A frame with a position but no size also counts as empty, and its position is then dropped
    // for (0, 0).
    setGeometry(frame.isEmpty() ? QRect(0, 0, platform::Screen::mainScreen().width(), defaultHeight()) : frame);
    setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    m_titleLabel = qnmaincouponview::headingLabel(QStringLiteral("优惠活动"), Qt::AlignLeft, this);
    m_moreLabel = qnmaincouponview::headingLabel(QStringLiteral("更多"), Qt::AlignRight, this);
    // The tag doubles as the index into m_coupons, since the pictures are appended in tag order.
    for (int tag = 0; tag < 3; ++tag) {
        auto* picture = new platform::ImageView(this);
        picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
        auto* tap = new platform::TapGestureRecognizer([this, tag](platform::TapGestureRecognizer*) { tapAction(tag); },
                                                       picture);
        tap->addToView(picture);
        m_pictures.append(picture);
    }
    for (QLabel* label : {m_titleLabel, m_moreLabel}) {
        auto* tap =
            new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { moreAction(); }, label);
        tap->addToView(label);
    }
    m_indicator = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this);
    m_indicator->setHidesWhenStopped(true);
    m_indicator->setAutoFillBackground(true);
    // Black at alpha 26 of 255, about a tenth, so the strip shows through dimmed while loading.
    platform::ViewColors::setBackgroundColor(m_indicator, QColor(0, 0, 0, 26));
    layoutStrip();
    reloadhDataSource();
}

// Starts a request and returns at once. Coupons already shown stay until an answer arrives, and a
// failure leaves them in place and only stops the indicator.
void QNMainCouponView::reloadhDataSource()
{
    m_indicator->startAnimating();
    // The answer may come after the strip is destroyed, so both callbacks check this guarded
    // pointer first.
    QPointer<QNMainCouponView> self(this);
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("main/coupon")), {},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            self->m_indicator->stopAnimating();
            self->m_coupons.clear();
            // Qt's JSON getters give empty values for a missing or wrongly typed key, so an answer
            // without a usable list leaves no coupons and the strip hides its content.
            const QJsonArray list =
                answer.value(QLatin1String("data")).toObject().value(QLatin1String("coupon_list")).toArray();
            for (const QJsonValue& entry : list)
                self->m_coupons.append(QNMainCouponModel(entry.toObject()));
            self->layoutStrip();
        },
        [self](const platform::Error&) {
            if (self)
                self->m_indicator->stopAnimating();
        });
}

void QNMainCouponView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrip();
}

void QNMainCouponView::layoutStrip()
{
    // Done before the return for an empty list, because the first load shows the indicator while
    // there are no coupons yet.
    m_indicator->setGeometry(rect());
    m_indicator->raise();
    const bool empty = m_coupons.isEmpty();
    m_titleLabel->setVisible(!empty);
    m_moreLabel->setVisible(!empty);
    for (platform::ImageView* picture : m_pictures)
        picture->setVisible(!empty);
    if (empty)
        return;
    const int w = width();
    // One third of the height left after the fixed 59, kept as a fraction. At 375 × 340 it is 281
    // / 3 ≈ 93.7: the wide picture runs from 44 to about 231.3, the small ones from 241.3 to 335.
    // Each small one is 172.5 wide, from 10 to 182.5 and from 192.5 to 365, which leaves a gap of
    // 10.
    const double b = (height() - 59) / 3.0;
    m_titleLabel->setGeometry(10, 0, w / 2 - 10, 44);
    m_moreLabel->setGeometry(w / 2, 0, w / 2 - 10, 44);
    m_pictures.at(0)->setGeometry(QRectF(10, 44, w - 20, 2 * b).toRect());
    m_pictures.at(1)->setGeometry(QRectF(10, 44 + 2 * b + 10, w / 2.0 - 15, b).toRect());
    m_pictures.at(2)->setGeometry(QRectF(w / 2.0 + 5, 44 + 2 * b + 10, w / 2.0 - 15, b).toRect());
    // Stops at the shorter list: coupons past the third are not shown, and with fewer than three
    // the index stays in range.
    for (int i = 0; i < m_pictures.size() && i < m_coupons.size(); ++i) {
        const QUrl address(m_coupons.at(i).coupon_pic_url.text());
        // Layout also runs on each resize, so an image is requested only when its address has
        // changed.
        if (m_pictures.at(i)->imageURL() != address)
            m_pictures.at(i)->setImageWithURL(address, GWImageService::imageNamed(QStringLiteral("default")),
                                              platform::ImageLoader::RefreshCached);
    }
}

void QNMainCouponView::tapAction(int index)
{
    // All three pictures are visible as soon as there is one coupon, so a tap can land on a
    // picture with no coupon behind it; it is ignored.
    if (index < 0 || index >= m_coupons.size())
        return;
    push(QNPageFactory::makePage(
        QStringLiteral("QNCouponDetailController"), {},
        {{QStringLiteral("coupon_id"), m_coupons.at(index).coupon_id.text()}, {QStringLiteral("up"), 1001}}));
}

void QNMainCouponView::moreAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_mainCouponMoreClick"));
    push(QNPageFactory::makePage(QStringLiteral("QNCouponHomeController")));
}

// Takes over the page: it goes to a navigation stack or is deleted here.
void QNMainCouponView::push(platform::ViewController* page)
{
    page->setHidesBottomBarWhenPushed(true);
    platform::Window* window = platform::Window::keyWindow();
    platform::ViewController* root = window ? window->rootViewController() : nullptr;
    // With tabs at the root the selected tab is the starting point, otherwise the root itself.
    // That controller may be the navigation controller or sit inside one, so both are tried.
    // Without a window every step stays null and the page is deleted.
    platform::ViewController* host = root;
    if (auto* tabs = qobject_cast<platform::TabBarController*>(root))
        host = tabs->selectedViewController();
    auto* navigation = qobject_cast<platform::NavigationController*>(host);
    if (!navigation && host)
        navigation = host->navigationController();
    if (navigation)
        navigation->pushViewController(page, true);
    else
        delete page;
}
