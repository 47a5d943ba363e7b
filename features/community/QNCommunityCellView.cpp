/*
 * Draws one report from a layout object computed beforehand. The constructor makes the sub-views
 * once, without content or position. Each setCommunityFrame call then stores the layout, fills the
 * views from its report and places them from its rectangles, so one card can serve many reports in
 * turn. No sizes are measured here: text font and line spacing come from QNCommunityFrames, the
 * class that also supplies the rectangles.
 */
#include "features/community/QNCommunityCellView.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/ImageLoader.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

QNCommunityCellView::QNCommunityCellView(QWidget* parent)
    : QNCardView(parent)
{
    auto* icon = new platform::ImageView(this);
    icon->setCornerRadius(2);
    m_iconView = icon;
    m_nameLabel = QNCommunityStyle::label(this, 16, QStringLiteral("#111111"));

    auto* comment = new platform::Button(this);
    comment->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    comment->setTitleColor(QNCommunityStyle::color(QStringLiteral("#999999")));
    comment->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_comment")));
    comment->setTitleFont(platform::systemFont(12));
    comment->setTitleEdgeInsets({0, 5, 0, 0});
    // The button only displays the count: mouse events pass through it to the card, so a tap there
    // still counts as a tap on the row.
    comment->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_commentButton = comment;

    m_timeLabel = QNCommunityStyle::label(this, 11, QStringLiteral("#999999"));
    m_segView = QNCommunityStyle::line(this, QRectF(), QStringLiteral("#cecece"));

    auto* content = new QNParagraphLabel(this);
    // Font size and line spacing are taken from the layout class, so that the drawn text agrees
    // with the frame given for it; change them there, not here.
    content->setTextFont(platform::systemFont(QNCommunityFrames::ContentFontSize));
    content->setTextColor(QNCommunityStyle::color(QStringLiteral("#111111")));
    content->setLineSpacing(QNCommunityFrames::ContentLineSpacing);
    m_contentLabel = content;

    m_photosView = new QNPhotosView(this);
}

// The layout must be stored first, because both setup steps read it from the member. With a null
// layout both return early and the card keeps its former content and place.
void QNCommunityCellView::setCommunityFrame(std::shared_ptr<QNCommunityFrames> communityFrame)
{
    m_communityFrame = std::move(communityFrame);
    setupData();
    setupFrame();
}

void QNCommunityCellView::setupData()
{
    if (!m_communityFrame)
        return;
    const QNCommunity& report = m_communityFrame->community();
    // The address is trimmed and encoded before it becomes a QUrl, and default_user is passed as
    // the placeholder picture.
    m_iconView->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(report.pic_url)),
                                GWImageService::imageNamed(QStringLiteral("default_user")),
                                platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(report.user_name);
    m_timeLabel->setText(report.date_publish);
    m_commentButton->setTitle(report.comment_num.toString());
    m_contentLabel->setText(report.content);
    m_photosView->setPhotoUrls(report.previews);
}

void QNCommunityCellView::setupFrame()
{
    if (!m_communityFrame)
        return;
    const QNCommunityFrames& frames = *m_communityFrame;
    // The card places itself too, inside the row, before its sub-views.
    QNViewExtension::setFrame(this, frames.cellViewF());
    QNViewExtension::setFrame(m_iconView, frames.iconViewF());
    QNViewExtension::setFrame(m_nameLabel, frames.nameLabelF());
    QNViewExtension::setFrame(m_timeLabel, frames.timeLabelF());
    QNViewExtension::setFrame(m_commentButton, frames.commentLabelF());
    QRect seg = QNViewExtension::alignedFrame(frames.segViewF());
    // A thin separator can round to a height of 0 when aligned to whole pixels and would vanish; a
    // height of 0 becomes 1, while 2 stays 2.
    seg.setHeight(std::max(1, seg.height()));
    m_segView->setGeometry(seg);
    QNViewExtension::setFrame(m_contentLabel, frames.contentLabelF());
    QNViewExtension::setFrame(m_photosView, frames.originalPhotosViewF());
}
