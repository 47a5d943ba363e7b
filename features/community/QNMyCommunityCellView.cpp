/*
 * Shows one report in a card whose child views are made once and refilled for each report.
 * setMyCommunityFrame() stores the shared layout object, copies the report's texts and photos into
 * the views, then applies the rectangles that object has already computed. Nothing is measured
 * here, so fonts and upper-casing have to match those used for the measuring.
 */
#include "features/community/QNMyCommunityCellView.h"

#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/TextAttributes.h"

QNMyCommunityCellView::QNMyCommunityCellView(QWidget* parent)
    : QNCardView(parent)
{
    addSubview();
}

void QNMyCommunityCellView::addSubview()
{
    m_categoryLabel = QNCommunityStyle::label(this, 16, QStringLiteral("#111111"));
    m_timeLabel = QNCommunityStyle::label(this, 11, QStringLiteral("#999999"));
    auto* badge = new platform::Button(this);
    badge->setCornerRadius(2);
    badge->setTitleFont(platform::systemFont(12));
    badge->setTitleColor(Qt::white);
    // The badge is a button just for its looks; letting mouse events through keeps a tap on it a
    // tap on the row.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_approveButton = badge;
    m_segView = QNCommunityStyle::line(this, QRectF(), QStringLiteral("#cecece"));
    // Takes the font size from the layout class, so the text wraps in the size it was measured
    // with.
    m_contentLabel = QNCommunityStyle::label(this, QNMyCommunityFrames::ContentFontSize, QStringLiteral("#111111"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_photosView = new QNPhotosView(this);
}

void QNMyCommunityCellView::setMyCommunityFrame(std::shared_ptr<QNMyCommunityFrames> frame)
{
    m_myCommunityFrame = std::move(frame);
    setupData();
    setupFrame();
}

void QNMyCommunityCellView::setupData()
{
    // Without a layout both setup steps return early, and the card keeps what it showed before.
    if (!m_myCommunityFrame)
        return;
    const QNCommunity& report = m_myCommunityFrame->myCommunity();
    m_categoryLabel->setText(report.category.toUpper());
    m_timeLabel->setText(report.date_publish);
    m_approveButton->setTitle(report.audit_status);
    m_approveButton->setBackgroundColor(QNCommunityStyle::color(
        report.audit_status == QStringLiteral("已审核") ? QStringLiteral("#14cca7") : QStringLiteral("#cecece")));
    m_contentLabel->setText(report.content);
    // Passed on even when empty, since a recycled card may have been given another report's
    // photos.
    m_photosView->setPhotoUrls(report.previews);
}

void QNMyCommunityCellView::setupFrame()
{
    if (!m_myCommunityFrame)
        return;
    const QNMyCommunityFrames& frames = *m_myCommunityFrame;
    QNViewExtension::setFrame(this, frames.cellViewF());
    QNViewExtension::setFrame(m_categoryLabel, frames.categoryLabelF());
    QNViewExtension::setFrame(m_timeLabel, frames.timeLabelF());
    QNViewExtension::setFrame(m_approveButton, frames.approveButtonF());
    QRect seg = QNViewExtension::alignedFrame(frames.segViewF());
    // The layout gives the separator a height of 0.5, which can become 0 in whole pixels; at least
    // 1 keeps it visible.
    seg.setHeight(std::max(1, seg.height()));
    m_segView->setGeometry(seg);
    QNViewExtension::setFrame(m_contentLabel, frames.contentLabelF());
    QNViewExtension::setFrame(m_photosView, frames.originalPhotosViewF());
}
