/*
 * Shows the two ends of a route on a white panel with an exchange button, and the travel menu
 * below it. The sort index decides which end is on top, and the selected index mirrors the menu's;
 * layoutSubviews() applies both. Exchange flips the order, lays out again and reports the new
 * order through a callback. Taps on the from row and menu choices go to the delegate, the latter
 * by way of the menu, whose delegate this view is.
 */
#include "features/route/QNCouMapSelHeaderView2.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "features/route/QNCouMapSelHeaderMenuView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LayerStyle.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

namespace qncoumapselheaderview2 {

QLabel* lineLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(16));
    platform::ViewColors::setTextColor(label, QNColorTools::colorWithHexString(QStringLiteral("#333333")));
    platform::ViewColors::setBackgroundColor(label, Qt::transparent);
    return label;
}

} // namespace qncoumapselheaderview2

QNCouMapSelHeaderView2::LineFrames QNCouMapSelHeaderView2::lineFrames(int sortIndex, double b)
{
    LineFrames frames;
    // Here b is the exchange button's x. At 341 the line ends at 330 and the labels at 329, both
    // clear of the button.
    frames.lineView = QRectF(8, 44, b - 19, 0.5);
    if (sortIndex == 0) {
        // The icons differ in size, 20 against 12, but share their centres: x 22 in both rows, y
        // 22 in the upper and 66.5 in the lower. Swapping the rows therefore keeps them in line
        // with the labels.
        frames.fromIcon = QRectF(12, 12, 20, 20);
        frames.fromLabel = QRectF(44, 12, b - 56, 20);
        frames.toIcon = QRectF(16, 60.5, 12, 12);
        frames.toLabel = QRectF(44, 56.5, b - 56, 20);
    } else {
        frames.toIcon = QRectF(16, 16, 12, 12);
        frames.toLabel = QRectF(44, 12, b - 56, 20);
        frames.fromIcon = QRectF(12, 56.5, 20, 20);
        frames.fromLabel = QRectF(44, 56.5, b - 56, 20);
    }
    return frames;
}

QNCouMapSelHeaderView2::QNCouMapSelHeaderView2(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    using namespace qncoumapselheaderview2;
    m_mainView = new QWidget(this);
    platform::ViewColors::setBackgroundColor(m_mainView, Qt::white);
    m_fromIcon =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("icon_position_normal")), m_mainView);
    m_fromLabel = lineLabel(m_mainView, QStringLiteral("我的位置"));
    m_toIcon = new QWidget(m_mainView);
    m_toIcon->setObjectName(QStringLiteral("toIcon"));
    m_toLabel = lineLabel(m_mainView, {});
    m_lineView = new QWidget(m_mainView);
    platform::ViewColors::setBackgroundColor(m_lineView, QNColorTools::colorWithHexString(QStringLiteral("#cecece")));
    m_exchangeBtn = new platform::Button(m_mainView);
    m_exchangeBtn->setImage(GWImageService::imageNamed(QStringLiteral("icon_change")));
    connect(m_exchangeBtn, &QAbstractButton::clicked, this, &QNCouMapSelHeaderView2::exchange);
    for (QWidget* target : {static_cast<QWidget*>(m_fromIcon), static_cast<QWidget*>(m_fromLabel)}) {
        // The recognizers belong to the icon and label rather than to a place, so after an
        // exchange they still answer for the from row wherever it stands.
        auto* recognizer = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { tap(); }, this);
        recognizer->addToView(target);
    }
    m_menuView = new QNCouMapSelHeaderMenuView(this);
    m_menuView->setDelegate(this);
    setGeometry(frame);
    // Qt holds back the resize event of a widget that is not yet visible, so the first layout is
    // made here, after the frame has given the width.
    layoutSubviews();
}

void QNCouMapSelHeaderView2::setFromPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
{
    // No layout is needed: the from label has a fixed text, and the layout reads just the other
    // annotation.
    m_fromPointAnnotation = std::move(annotation);
}

void QNCouMapSelHeaderView2::setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
{
    m_toPointAnnotation = std::move(annotation);
    layoutSubviews();
}

void QNCouMapSelHeaderView2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QNCouMapSelHeaderView2::layoutSubviews()
{
    const double w = width();
    m_mainView->setGeometry(0, 0, int(w), 88);
    // Placed before lineFrames() is called, because the button's x bounds the labels and the line.
    // At width 375 it is 341.
    m_exchangeBtn->setGeometry(QRectF(w - 34, 32, 18, 24).toRect());
    const LineFrames frames = lineFrames(m_sortIndex, m_exchangeBtn->x());
    const std::pair<QWidget*, QRectF> placed[] = {{m_fromIcon, frames.fromIcon},
                                                  {m_fromLabel, frames.fromLabel},
                                                  {m_lineView, frames.lineView},
                                                  {m_toIcon, frames.toIcon},
                                                  {m_toLabel, frames.toLabel}};
    // The first placement is immediate; later ones move in 0.3 s.
    for (const auto& [widget, frame] : placed) {
        if (m_laidOut)
            platform::Animation::animateGeometry(widget, frame.toAlignedRect(), 0.3);
        else
            widget->setGeometry(frame.toAlignedRect());
    }
    m_laidOut = true;
    // The ring: a border of 1 in the accent colour, round at its final size.
    platform::LayerStyle ring;
    ring.cornerRadius = frames.toIcon.width() / 2;
    ring.borderWidth = 1;
    ring.borderColor = QNColorTools::colorWithHexString(QStringLiteral("#f97070"));
    m_toIcon->setStyleSheet(ring.styleSheet(QStringLiteral("QWidget#toIcon")));
    m_toIcon->setAttribute(Qt::WA_StyledBackground);
    // Without a destination the label is emptied, so an earlier title does not linger.
    m_toLabel->setText(m_toPointAnnotation ? m_toPointAnnotation->title() : QString());
    m_menuView->setGeometry(0, 96, int(w), 44);
    m_menuView->setIndex(m_selIndex);
    // setIndex() alone changes nothing on screen, and an unchanged geometry brings no resize
    // event, so the menu is laid out explicitly.
    m_menuView->layoutSubviews();
}

void QNCouMapSelHeaderView2::exchange()
{
    // Just the display order flips; the two annotations stay as they are, and whoever receives the
    // callback gets the new order, 1 meaning the destination is on top.
    m_sortIndex = m_sortIndex == 0 ? 1 : 0;
    layoutSubviews();
    if (m_exchangeFinish)
        m_exchangeFinish(m_sortIndex);
}

void QNCouMapSelHeaderView2::tap()
{
    if (QNCouMapSelHeaderView2Delegate* delegate = m_delegate.get())
        delegate->couMapSelHeaderViewLocation(this);
}

void QNCouMapSelHeaderView2::couMapSelHeaderMenuView(QNCouMapSelHeaderMenuView* menu)
{
    // Copied before the delegate is told. Otherwise the next layoutSubviews() would push the old
    // index back into the menu and undo the user's choice.
    m_selIndex = menu->index();
    if (QNCouMapSelHeaderView2Delegate* delegate = m_delegate.get())
        delegate->couMapSelHeaderViewSelectedIndex(m_selIndex);
}
