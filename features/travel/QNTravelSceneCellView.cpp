/*
 * Builds the parts of a category card once and refills them for each item. The constructor sets
 * the fixed fonts, colours and badge border; setTravelSceneFrames() then puts in the content,
 * decides which optional parts show and places them from the layout's rectangles.
 */
#include "features/travel/QNTravelSceneCellView.h"

#include "base/QNImageExtension.h"
#include "features/travel/QNTravelViews.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"

#include <QLabel>

QNTravelSceneCellView::QNTravelSceneCellView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("travelSceneCellView"));
    QNTravelViews::styleCard(this);
    m_iconView = new platform::ImageView(this);
    m_titleLabel = QNTravelViews::label(this, 16, "#111111");
    m_tagBtn = new platform::Button(this);
    // The badge is a button only in looks: mouse events pass through it, so a tap on the tag
    // counts as a tap on the card.
    m_tagBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tagBtn->setTitleFont(platform::systemFont(11));
    m_tagBtn->setTitleColor(QNTravelViews::color("#b4cc3d"));
    m_tagBtn->setBorder(1, QNTravelViews::color("#b4cc3d"));
    m_tagBtn->setCornerRadius(1);
    m_subtitleLabel = QNTravelViews::label(this, 12, "#444444");
    m_is_recommendView = new platform::ImageView(this);
}

void QNTravelSceneCellView::setPressed(bool pressed)
{
    // Changes the card's style alone; the content and the layout stay as they are.
    QNTravelViews::styleCard(this, pressed);
}

void QNTravelSceneCellView::setTravelSceneFrames(const QNTravelSceneFrames& frame)
{
    m_frame = frame;
    const QNTravel& travel = frame.travel();
    QNTravelViews::loadPicture(m_iconView, travel.pic_url);
    m_titleLabel->setText(travel.title);
    m_subtitleLabel->setText(travel.subtitle);
    const bool tagged = !travel.tag.isEmpty();
    m_tagBtn->setTitle(travel.tag);
    m_tagBtn->setVisible(tagged);
    const bool recommended = travel.is_recommend == 0;
    // Both the image and the visibility are set in either case, so a reused card loses the corner
    // of the item it showed before.
    m_is_recommendView->setImage(
        recommended ? QNImageExtension::imageWithName(QStringLiteral("common_corner_recommend")) : QImage());
    m_is_recommendView->setVisible(recommended);

    QNTravelViews::place(this, frame.cellViewF());
    QNTravelViews::place(m_iconView, frame.iconViewF());
    QNTravelViews::place(m_titleLabel, frame.titleLabelF());
    // An untagged item leaves the badge at its earlier rectangle, which does no harm as the badge
    // is hidden.
    if (tagged)
        QNTravelViews::place(m_tagBtn, frame.tagBtnF());
    QNTravelViews::place(m_subtitleLabel, frame.subTitleViewF());
    if (recommended)
        QNTravelViews::place(m_is_recommendView, frame.is_recommendViewF());
    // Keeps the corner on top where it overlaps its sibling widgets.
    m_is_recommendView->raise();
}
