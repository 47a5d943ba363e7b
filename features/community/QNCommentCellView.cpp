/*
 * Shows one comment and passes praise and report on to a delegate. Setting a layout fills the
 * parts and then places them; no text is measured here. A praise is written into the layout's
 * comment, shown and animated before the delegate hears of it. The report word puts a cover and a
 * dialog into the window's root view, outside this widget, and the dialog's answer returns through
 * cancelReportViewWithBtnTag, which takes both down again. The praise animation and the cover's
 * fade-out may outlive the row, so they hold guarded pointers.
 */
#include "features/community/QNCommentCellView.h"

#include "base/ConfigValue.h"
#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "features/community/QNReportAlertView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/Window.h"

#include <QLabel>

QNCommentCellView::QNCommentCellView(QWidget* parent)
    : QWidget(parent)
{
    auto* icon = new platform::ImageView(this);
    icon->setCornerRadius(2);
    m_iconView = icon;
    m_nameLabel = QNCommunityStyle::label(this, QNCommentFrames::NameFontSize, QStringLiteral("#111111"));
    m_timeLabel = QNCommunityStyle::label(this, QNCommentFrames::TimeFontSize, QStringLiteral("#999999"));

    auto* report = new platform::Button(this);
    report->setTitle(QStringLiteral("举报"));
    report->setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#999999")));
    report->setTitleFont(platform::systemFont(QNCommentFrames::ReportFontSize));
    connect(report, &QAbstractButton::pressed, this, &QNCommentCellView::report);
    m_reportButton = report;

    auto* seg = new platform::Button(this);
    seg->setBackgroundColor(QNColorTools::colorWithHexString(QStringLiteral("#999999")));
    m_segView = seg;

    auto* like = new platform::Button(this);
    like->setImageEdgeInsets({0, 0, 0, 6});
    like->setTitleFont(platform::systemFont(12));
    like->setTitleEdgeInsets({2, 0, 0, 0});
    connect(like, &QAbstractButton::pressed, this, &QNCommentCellView::likeClick);
    m_likeButton = like;

    m_contentLabel = QNCommunityStyle::label(this, QNCommentFrames::ContentFontSize, QStringLiteral("#111111"));
    // The layout's height for this text counts the wrapped lines, so the label has to wrap as
    // well; a single line would be cut off.
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void QNCommentCellView::setCommentFrame(std::shared_ptr<QNCommentFrames> commentFrame)
{
    m_commentFrame = std::move(commentFrame);
    setupData();
    setupFrames();
}

void QNCommentCellView::setupData()
{
    if (!m_commentFrame)
        return;
    const QNComment& comment = m_commentFrame->comment();
    m_iconView->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(comment.pic_url)),
                                GWImageService::imageNamed(QStringLiteral("default_user")),
                                platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(comment.user_name);
    m_timeLabel->setText(comment.create_time);
    m_contentLabel->setText(comment.content);
    // The number only decides the case: zero and below show as "0" (-3 gives "0"), a positive
    // count keeps its stored text.
    const int count = ConfigValue::intValue(comment.comment_zan_num);
    m_likeButton->setTitle(count <= 0 ? QStringLiteral("0") : comment.comment_zan_num.toString());
    showPraised(comment.isPraised());
}

// Sets colour and icon for both states, because a row given another comment may still wear the red
// look of the last one.
void QNCommentCellView::showPraised(bool praised)
{
    m_likeButton->setTitleColor(
        QNColorTools::colorWithHexString(praised ? QStringLiteral("#f97070") : QStringLiteral("#999999")));
    m_likeButton->setImage(QNImageExtension::imageWithName(praised ? QStringLiteral("common_icon_good_selected")
                                                                   : QStringLiteral("common_icon_good_normal")));
}

void QNCommentCellView::setupFrames()
{
    if (!m_commentFrame)
        return;
    const QNCommentFrames& frames = *m_commentFrame;
    QNViewExtension::setFrame(this, frames.cellViewF());
    QNViewExtension::setFrame(m_iconView, frames.iconViewF());
    QNViewExtension::setFrame(m_nameLabel, frames.nameLabelF());
    QNViewExtension::setFrame(m_timeLabel, frames.timeLabelF());
    // A growth still running for the last comment would scale the button again right after it is
    // placed, so it is stopped first.
    platform::Animation::stop(m_likeButton, "praise");
    QNViewExtension::setFrame(m_likeButton, frames.likeViewF());
    // A hairline: at least one pixel wide.
    QRect seg = QNViewExtension::alignedFrame(frames.segViewF());
    seg.setWidth(std::max(1, seg.width()));
    m_segView->setGeometry(seg);
    QNViewExtension::setFrame(m_reportButton, frames.reportViewF());
    QNViewExtension::setFrame(m_contentLabel, frames.contentLabelF());
}

void QNCommentCellView::like()
{
    if (m_commentFrame && delegate())
        delegate()->praiseSuccessCommentId(m_commentFrame->comment().comment_id);
}

void QNCommentCellView::likeClick()
{
    if (!m_commentFrame)
        return;
    // No precondition: a praised comment gets one more.
    QNComment& comment = m_commentFrame->comment();
    // Counts on from what the button shows, not from the stored value: "12" becomes 13, and a
    // stored -3, shown as "0", becomes 1.
    const int count = ConfigValue::intValue(m_likeButton->title()) + 1;
    // Written through the reference into the layout's own comment, so setting the same layout
    // again shows the raised count.
    comment.status = QStringLiteral("0");
    comment.comment_zan_num = count;
    m_likeButton->setTitle(QString::number(count));
    showPraised(true);
    QPointer<QNCommentCellView> self(this);
    platform::Animation::animateKeyed(
        m_likeButton, "praise", PraiseStepSeconds,
        [self](double t) {
            if (self)
                self->scaleLikeButton(1 + t);
        },
        [self](bool finished) {
            // Only a growth that ran to its end is followed by the way back, where the factor
            // falls from 2 to 1 (1.5 at t = 0.5).
            if (!self || !finished)
                return;
            platform::Animation::animateKeyed(self->m_likeButton, "praise", PraiseStepSeconds, [self](double t) {
                if (self)
                    self->scaleLikeButton(2 - t);
            });
        });
    like();
}

void QNCommentCellView::scaleLikeButton(double scale)
{
    if (!m_commentFrame)
        return;
    // Each step starts from the layout's frame, not the button's present one, so factors do not
    // pile up and the centre stays put: 40 x 20 at 1.5 becomes 60 x 30, its corner 10 further left
    // and 5 higher. The grown button overlaps its neighbours, hence the raise.
    const QRectF base = m_commentFrame->likeViewF();
    const QSizeF size = base.size() * scale;
    QNViewExtension::setFrame(m_likeButton, QRectF(base.center() - QPointF(size.width() / 2, size.height() / 2), size));
    m_likeButton->raise();
}

void QNCommentCellView::report()
{
    if (m_reportView)
        return;
    QWidget* host = nullptr;
    if (platform::Window* key = platform::Window::keyWindow(); key && key->rootViewController())
        host = key->rootViewController()->view();
    if (!host)
        host = window();
    const QRect screen = platform::Screen::mainScreen().bounds();

    auto* dialog = new QNReportAlertView;
    dialog->setDelegate(this);
    dialog->move((screen.width() - QNReportAlertView::Width) / 2, (screen.height() - QNReportAlertView::Height) / 2);
    m_reportView = dialog;

    auto* cover = new QWidget(host);
    cover->setGeometry(screen);
    platform::ViewColors::setBackgroundColor(cover, Qt::black);
    platform::Animation::setOpacity(cover, 0);
    cover->show();
    m_cover = cover;

    // Cover first, dialog last: the dialog has to end up on top to stay undimmed and take the
    // clicks.
    cover->raise();
    dialog->setParent(host);
    dialog->show();
    dialog->raise();
    platform::Animation::animateKeyed(cover, "cover", ReportAnimationSeconds,
                                      [cover](double t) { platform::Animation::setOpacity(cover, 0.5 * t); });
}

void QNCommentCellView::cancelReportViewWithBtnTag(int tag, const QString& reason)
{
    // Tag 1 alone passes the reason on; any tag closes the dialog.
    if (tag == 1 && m_commentFrame && delegate())
        delegate()->reportSuccess(reason, m_commentFrame->comment().comment_id);
    // The dialog calls this as its delegate, so it is hidden now and destroyed later from the
    // event loop. Clearing the pointer lets report() open a new one while the cover still fades.
    if (m_reportView) {
        m_reportView->hide();
        m_reportView->deleteLater();
        m_reportView = nullptr;
    }
    QPointer<QWidget> cover = m_cover;
    if (!cover)
        return;
    // Starts at the present opacity: a dialog closed when the cover has reached 0.25 fades from
    // there, without a jump to 0.5.
    const double from = platform::Animation::opacity(cover);
    platform::Animation::animateKeyed(
        cover, "cover", ReportAnimationSeconds,
        [cover, from](double t) { platform::Animation::setOpacity(cover, from * (1 - t)); },
        [self = QPointer<QNCommentCellView>(this), cover](bool) {
            if (cover)
                cover->deleteLater();
            // A new dialog may have brought its own cover during the fade; that one must stay in
            // m_cover.
            if (self && self->m_cover == cover)
                self->m_cover = nullptr;
        });
}

QNCommentCellView::~QNCommentCellView()
{
    // The dialog and its cover live in the window's root view: they go with the row.
    delete m_reportView;
    // Both pointers turn null when the root view is destroyed first, and deleting null does
    // nothing.
    delete m_cover;
}
