/*
 * Builds the card's four child views once and refills them whenever a layout object is set. That
 * object carries both the item and the rectangles, so texts, pictures and places change together
 * in one call. A reused card therefore has to overwrite what its former item left behind.
 */
#include "features/travel/QNTravelContentCellView.h"

#include "base/QNImageExtension.h"
#include "features/travel/QNTravelViews.h"
#include "platform/AttributedLabel.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"

QNTravelContentCellView::QNTravelContentCellView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("travelContentCellView"));
    QNTravelViews::styleCard(this);
    m_titleLabel = QNTravelViews::paragraphLabel(this);
    m_iconView = new platform::ImageView(this);
    m_subtitleLabel = QNTravelViews::paragraphLabel(this);
    m_is_recommendView = new platform::ImageView(this);
}

void QNTravelContentCellView::setPressed(bool pressed)
{
    // Only the card's style changes; contents and places stay as they were set.
    QNTravelViews::styleCard(this, pressed);
}

void QNTravelContentCellView::setTravelContentFrame(const QNTravelContentFrames& frame)
{
    m_frame = frame;
    const QNTravel& travel = frame.travel();
    QNTravelViews::loadPicture(m_iconView, travel.pic_url);
    m_titleLabel->setAttributedText(
        platform::AttributedText(travel.title, platform::systemFont(17), QNTravelViews::color("#111111")));
    m_subtitleLabel->setAttributedText(
        platform::AttributedText(travel.subtitle, platform::systemFont(14), QNTravelViews::color("#111111")));
    const bool recommended = travel.is_recommend == 0;
    // The empty image clears a corner that a reused card may still carry from its former item.
    m_is_recommendView->setImage(
        recommended ? QNImageExtension::imageWithName(QStringLiteral("common_corner_recommend")) : QImage());

    QNTravelViews::place(this, frame.cellViewF());
    QNTravelViews::place(m_titleLabel, frame.titleLabelF());
    QNTravelViews::place(m_iconView, frame.iconViewF());
    QNTravelViews::place(m_subtitleLabel, frame.subTitleViewF());
    if (recommended)
        QNTravelViews::place(m_is_recommendView, frame.is_recommendViewF());
    // Keeps the corner on top of its siblings wherever the rectangles overlap.
    m_is_recommendView->raise();
}
