/*
 * Builds, fills and partly lays out the row shared by the audio lists. The constructor creates the
 * sub-views once, and fill then overwrites their contents for each record, so a reused cell needs
 * no rebuilding. layoutCommon places the picture, the two labels and the line, leaving the count
 * buttons to the subclass. A tap on the praise button goes to the subclass's praiseAction, which
 * can hand the new count to praised for the look and the request.
 */
#include "features/audio/QNAudioVodRowCell.h"

#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

namespace qnaudiovodrowcell {

// Left alignment keeps the icon in place when the count beside it grows longer.
platform::Button* countButton(QWidget* parent, const QString& image)
{
    auto* button = new platform::Button(parent);
    button->setImage(QNImageExtension::imageWithName(image));
    button->setTitleFont(platform::systemFont(14));
    button->setTitleColor(QColor(0x99, 0x99, 0x99));
    button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets(platform::EdgeInsets{2, 5, 0, 0});
    return button;
}

QLabel* rowLabel(QWidget* parent, const char* color)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(18));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    return label;
}

} // namespace qnaudiovodrowcell

using namespace qnaudiovodrowcell;

QNAudioVodRowCell::QNAudioVodRowCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setupSubView();
}

// Scales with the screen's width: 86 at 320 points, about 100.8 at 375.
double QNAudioVodRowCell::pictureSide()
{
    return platform::Screen::mainScreen().width() / 320.0 * 86;
}

// Half of W × 172 / 320 is the picture's side, and half of 30 + 20 is the 25 around it: 15 above
// the picture, as layoutCommon places it, and 10 below. At 375 points that is (201.56 + 50) × 0.5,
// about 125.8. Change it together with the picture's top.
double QNAudioVodRowCell::rowHeight()
{
    return (platform::Screen::mainScreen().width() * 172 / 320.0 + 30 + 20) * 0.5;
}

void QNAudioVodRowCell::setupSubView()
{
    // The row draws its own m_lineView in place of the table's separator.
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    QWidget* content = contentView();
    m_picImageView = new platform::ImageView(content);
    m_picImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_picImageView->setCornerRadius(10);
    m_nameLabel = rowLabel(content, "#111111");
    m_setsnumLabel = rowLabel(content, "#999999");
    m_playCountBtn = countButton(content, QStringLiteral("list_bofangshu"));
    // The play and comment counts are buttons only for their icon and title. Their taps pass
    // through to the row; the praise button alone keeps its own.
    m_playCountBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_zanBtn = countButton(content, QStringLiteral("list_zan"));
    // With an image for the selected state, setSelected is enough to switch the icon.
    m_zanBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")),
                       platform::ControlState::Selected);
    m_zanBtn->setObjectName(QStringLiteral("zanBtn"));
    // This runs during construction, when the subclass's praiseAction is not yet in place; the
    // lambda puts the virtual call off until a tap.
    connect(m_zanBtn, &QAbstractButton::clicked, this, [this] { praiseAction(); });
    m_commentBtn = countButton(content, QStringLiteral("list_pinglun"));
    m_commentBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lineView = new QWidget(content);
    platform::ViewColors::setBackgroundColor(m_lineView, QColor(0xce, 0xce, 0xce));
}

// Sets every varying sub-view, the selected state included, so nothing of the row a reused cell
// showed before remains.
void QNAudioVodRowCell::fill(const QString& pic, const QString& name, const QString& time, const QString& plays,
                             const QString& likes, const QString& comments, bool isPraise)
{
    m_picImageView->setImageWithURL(QUrl(pic), QNImageExtension::imageWithName(QStringLiteral("default")),
                                    platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(name);
    m_setsnumLabel->setText(time);
    m_playCountBtn->setTitle(plays);
    m_zanBtn->setTitle(likes);
    m_zanBtn->setSelected(isPraise);
    m_commentBtn->setTitle(comments);
}

// Takes the count as already raised by the caller and changes no record. The two empty arguments
// leave the answer without a handler, so the button stays selected and the count stays raised even
// if the request fails.
void QNAudioVodRowCell::praised(const QString& likes, const QString& audioId)
{
    QNVidelShortTextView::bounce(m_zanBtn);
    m_zanBtn->setSelected(true);
    m_zanBtn->setTitle(likes);
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/like")),
        {{QStringLiteral("audio_id"), audioId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
}

// Needs the content view at its final size, because the line hangs from its bottom. At 320 points
// the picture spans 7 to 93 and the name starts at 103. The name's width is measured from the
// picture's edge, so a nameRightMargin of 20 gives 207 and ends 10 points before the screen's
// edge; the time label ends exactly timeRightMargin before it.
void QNAudioVodRowCell::layoutCommon(double nameRightMargin, double timeRightMargin)
{
    QWidget* content = contentView();
    const double W = platform::Screen::mainScreen().width();
    const double s = pictureSide();
    const QRectF picture(7, 15, s, s);
    platform::ViewFrame::setFrame(m_picImageView, picture);
    const QRectF name(picture.right() + 10, picture.top(), W - picture.right() - nameRightMargin, 18);
    platform::ViewFrame::setFrame(m_nameLabel, name);
    // Centres the 18-point label on the picture's middle: 58 - 9 = 49 at 320 points.
    platform::ViewFrame::setFrame(m_setsnumLabel,
                                  QRectF(name.left(), picture.center().y() - 9, W - name.left() - timeRightMargin, 18));
    // A hairline on whole pixels: the bottom point of the row.
    platform::ViewFrame::setFrame(m_lineView, QRectF(7, content->height() - 1, content->width() - 17, 1));
}
