/*
 * Builds three cards and a coupon row once, then fills and arranges them for each detail item. The
 * constructor creates the parts and connects the taps; setTravelSceneDetailFrame() writes the
 * texts, applies the layout's rectangles and finally sets the visibility by category and available
 * data. Taps on the map button, the phone parts and the coupon row become delegate calls. Phone
 * and coupon taps read the stored layout object when they happen, so they act on the item set
 * last.
 */
#include "features/travel/QNTravelSceneDetailCellView.h"

#include "base/QNImageExtension.h"
#include "features/coupons/QNAllCouponCell.h"
#include "features/travel/QNNaverButton.h"
#include "features/travel/QNTravelViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"

#include <QEvent>
#include <QLabel>

namespace qntravelscenedetailcellview {

// Gives the value texts one font and colour, leaving only the line spacing to the caller: 0 for
// hours, price and phone, 4 for address, feature and traffic, 8 for the introduction and the other
// notes.
platform::AttributedText valueText(const QString& text, double lineSpacing)
{
    return platform::AttributedText(text, platform::systemFont(16), QNTravelViews::color("#333333"), lineSpacing);
}

} // namespace qntravelscenedetailcellview

using qntravelscenedetailcellview::valueText;

QNTravelSceneDetailCellView::QNTravelSceneDetailCellView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The cards come first because the captions, values and buttons below are made inside them; a
    // part therefore moves and hides with its card.
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_bbView = new QWidget(this);
    m_bbView->setObjectName(QStringLiteral("bbView"));
    m_middleView = new QWidget(this);
    m_middleView->setObjectName(QStringLiteral("middleView"));
    for (QWidget* card : {m_topView.data(), m_bbView.data(), m_middleView.data()})
        QNTravelViews::styleCard(card);

    m_detailAdd = title(m_topView, QStringLiteral("详细地址: "));
    m_addLabel = value(m_topView);
    m_navarBtn = new QNNaverButton(m_topView);
    m_navarBtn->setTitle(QStringLiteral("到这去"));
    m_navarBtn->setPicture(QNImageExtension::imageWithName(QStringLiteral("icon_position_normal")));
    m_navarBtn->setPicture(QNImageExtension::imageWithName(QStringLiteral("icon_position_gray")),
                           platform::ControlState::Highlighted);
    // The delegate is looked up at the tap, not here, so it can be set or changed after
    // construction.
    connect(m_navarBtn, &QAbstractButton::clicked, this, [this] {
        if (delegate())
            delegate()->mapNavigation();
    });
    m_segBusinessView = QNTravelViews::separator(m_topView);
    m_businessHoursLabe = title(m_topView, QStringLiteral("营业时间: "));
    m_businessHoursLabel = value(m_topView);
    m_segPriceView = QNTravelViews::separator(m_topView);
    m_priceLabe = title(m_topView, QStringLiteral("人均费用: "));
    m_priceLabel = value(m_topView);

    m_featureLabe = title(m_bbView, QStringLiteral("特色菜"));
    m_featureLabel = value(m_bbView);
    m_segFeatureView = QNTravelViews::separator(m_bbView);
    m_telLabe = title(m_bbView, QStringLiteral("联系电话"));
    m_telLabel = value(m_bbView);
    m_telBtn = new platform::Button(m_bbView);
    m_telBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_phone_normal")));
    // Press and release only change the background. The call hangs on clicked, which Qt emits when
    // the release falls inside the button, so sliding off before letting go cancels it.
    connect(m_telBtn, &QAbstractButton::pressed, m_telBtn,
            [this] { m_telBtn->setBackgroundColor(QNTravelViews::color("#f0f0f0")); });
    connect(m_telBtn, &QAbstractButton::released, m_telBtn, [this] { m_telBtn->setBackgroundColor(Qt::transparent); });
    connect(m_telBtn, &QAbstractButton::clicked, this, [this] { callUp(); });
    // Routes the caption and the number through eventFilter(), so tapping either one does the same
    // as tapping the phone button.
    m_telLabe->installEventFilter(this);
    m_telLabel->installEventFilter(this);

    m_introLabe = title(m_middleView, QStringLiteral("简介"));
    m_introLabel = value(m_middleView);
    m_segTrafficView = QNTravelViews::separator(m_middleView);
    m_trafficLabe = title(m_middleView, QStringLiteral("交通"));
    m_trafficLabel = value(m_middleView);
    m_segOtherView = QNTravelViews::separator(m_middleView);
    m_otherLabe = title(m_middleView, QStringLiteral("其他"));
    m_otherLabel = value(m_middleView);

    // A child of the row itself rather than of a card, so hiding a card leaves it alone. It stays
    // hidden until a layout object brings a coupon model.
    m_couponCell = new QNAllCouponCell(platform::TableViewCell::Style::Default, QNAllCouponCell::ReuseIdentifier, this);
    // This table cell is used outside a table, so no table reports its selection; the filter picks
    // up the release instead.
    m_couponCell->installEventFilter(this);
    m_couponCell->hide();
}

// Captions get their text here once; a refill changes only the value labels.
QLabel* QNTravelSceneDetailCellView::title(QWidget* card, const QString& text)
{
    QLabel* label = QNTravelViews::label(card, 16, "#333333", true);
    label->setText(text);
    return label;
}

platform::AttributedLabel* QNTravelSceneDetailCellView::value(QWidget* card)
{
    return QNTravelViews::paragraphLabel(card);
}

// Passes on the number as stored in the detail, not the telText() that the label displays.
void QNTravelSceneDetailCellView::callUp()
{
    if (delegate())
        delegate()->callUpWithPhoneNo(m_frame.travelDetail().tel);
}

// Qt calls this before the watched widget handles the event, and returning true ends the event
// here. Other events, and releases on other widgets, go on to the base class.
bool QNTravelSceneDetailCellView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_couponCell) {
            if (delegate())
                delegate()->jumpCouponWithCouponid(m_frame.travelDetail().coupon_id);
            // The release is consumed even when no delegate is set.
            return true;
        }
        if (watched == m_telLabe || watched == m_telLabel) {
            callUp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QNTravelSceneDetailCellView::setTravelSceneDetailFrame(const QNTravelSceneDetailFrame& frame)
{
    // Stored so that later phone and coupon taps find the number and coupon id of the item now on
    // show.
    m_frame = frame;
    const QNTravelDetail& detail = frame.travelDetail();
    m_addLabel->setAttributedText(valueText(detail.add, 4));
    m_businessHoursLabel->setAttributedText(valueText(frame.hoursText(), 0));
    m_priceLabel->setAttributedText(valueText(frame.priceText(), 0));
    m_featureLabel->setAttributedText(valueText(detail.feature, 4));
    m_telLabel->setAttributedText(valueText(frame.telText(), 0));
    m_introLabel->setAttributedText(valueText(detail.intro, 8));
    m_trafficLabel->setAttributedText(valueText(detail.traffic, 4));
    // Only entry 0 of the notes is shown; value(0) gives an empty default when there is none,
    // where direct indexing would be invalid.
    m_otherLabel->setAttributedText(valueText(detail.others.value(0), 8));

    // Pairs each widget with its rectangle so that one loop can place them. A new part with a
    // rectangle of its own needs an entry here, or it stays where it was created.
    const struct {
        QWidget* view;
        QRectF frame;
    } places[] = {
        {this, frame.cellViewF()},
        {m_topView, frame.topViewF()},
        {m_bbView, frame.bbViewF()},
        {m_middleView, frame.middleViewF()},
        {m_detailAdd, frame.addLabel()},
        {m_addLabel, frame.addLabelF()},
        {m_navarBtn, frame.naverBtnF()},
        {m_segBusinessView, frame.segBusinessViewF()},
        {m_businessHoursLabe, frame.businessHoursLabel()},
        {m_businessHoursLabel, frame.businessHoursLabelF()},
        {m_segPriceView, frame.segPriceViewF()},
        {m_priceLabe, frame.priceLabel()},
        {m_priceLabel, frame.priceLabelF()},
        {m_featureLabe, frame.featureLabel()},
        {m_featureLabel, frame.featureLabelF()},
        {m_segFeatureView, frame.segFeatureViewF()},
        {m_telLabe, frame.telLabel()},
        {m_telLabel, frame.telLabelF()},
        {m_telBtn, frame.telBtnF()},
        {m_introLabe, frame.introLabel()},
        {m_introLabel, frame.introLabelF()},
        {m_segTrafficView, frame.segTrafficViewF()},
        {m_trafficLabe, frame.trafficLabel()},
        {m_trafficLabel, frame.trafficLabelF()},
        {m_segOtherView, frame.segOtherViewF()},
        {m_otherLabe, frame.othersLabel()},
        {m_otherLabel, frame.othersLabelF()},
        {m_couponCell, frame.couponCellF()},
    };
    // Parts about to be hidden are placed too, as visibility is settled only afterwards.
    for (const auto& place : places)
        QNTravelViews::place(place.view, place.frame);
    const int type = frame.type();
    // Type 3 shows both the address card and the feature-and-phone card, type 4 shows neither, and
    // other types show the address card alone. The middle card is not switched here.
    m_topView->setVisible(type != 4);
    m_bbView->setVisible(type == 3);
    // Separator, caption and value go together, or a hidden section would leave a stray line or
    // heading behind. The casts give the braced list the single element type that the loop needs.
    for (QWidget* part : {static_cast<QWidget*>(m_segTrafficView), static_cast<QWidget*>(m_trafficLabe),
                          static_cast<QWidget*>(m_trafficLabel)})
        part->setVisible(frame.showsTraffic());
    for (QWidget* part : {static_cast<QWidget*>(m_segOtherView), static_cast<QWidget*>(m_otherLabe),
                          static_cast<QWidget*>(m_otherLabel)})
        part->setVisible(frame.showsOthers());
    // Without a model the coupon cell keeps its earlier data and is merely hidden, so the
    // visibility below has to be set on each refill, in both directions.
    if (frame.couponListModel())
        m_couponCell->setData(frame.couponListModel());
    m_couponCell->setVisible(frame.couponListModel().has_value());
}
