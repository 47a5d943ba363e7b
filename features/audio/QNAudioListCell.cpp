/*
 * Shows one audio item in a row whose views are made once and refilled on reuse. setAudio stores
 * the item, fills the views and then lays them out itself; setIsBroadcast also goes through the
 * layout, which decides which buttons show. Frames and row height both derive from the screen
 * width, so the two formulas have to change together. A tap on praise writes to the shared item as
 * well as to the button.
 */
#include "features/audio/QNAudioListCell.h"

#include "base/GWImageService.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

// The video and audio search page makes its audio rows by name.
PLATFORM_REGISTER_OBJECT(QNAudioListCell)

QNAudioListCell::QNAudioListCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Subtitle, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QColor(0xee, 0xee, 0xee));
    QWidget* content = contentView();
    m_picImageView = new platform::ImageView(content);
    m_picImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_picImageView->setCornerRadius(10);
    m_nameLabel = new QLabel(content);
    m_nameLabel->setFont(platform::systemFont(18));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_setsnumLabel = new QLabel(content);
    m_setsnumLabel->setFont(platform::systemFont(18));
    m_setsnumLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    m_playCountBtn = countButton(QStringLiteral("list_bofangshu"));
    // The play and comment counts are for display only: mouse events pass through them to the view
    // beneath, so a tap there counts as a tap on the row.
    m_playCountBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_zanBtn = countButton(QStringLiteral("list_zan"));
    m_zanBtn->setImage(GWImageService::imageNamed(QStringLiteral("list_yizanzan")), platform::ControlState::Selected);
    connect(m_zanBtn, &QAbstractButton::clicked, this, &QNAudioListCell::praiseAction);
    m_commentBtn = countButton(QStringLiteral("list_pinglun"));
    m_commentBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

platform::Button* QNAudioListCell::countButton(const QString& imageName)
{
    auto* button = new platform::Button(contentView());
    button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    button->setImage(GWImageService::imageNamed(imageName));
    button->setTitleFont(platform::systemFont(14));
    button->setTitleColor(QColor(0x99, 0x99, 0x99));
    button->setTitleEdgeInsets(platform::EdgeInsets{2, 5, 0, 0});
    return button;
}

QNAudioListCell* QNAudioListCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null both for an empty queue and for a waiting row of another class; either
    // way a new row is made.
    auto* cell = tableView
        ? qobject_cast<QNAudioListCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNAudioListCell;
}

double QNAudioListCell::heightWithContent(const QNAudio* audio)
{
    if (!audio)
        return 0;
    const double S = platform::Screen::mainScreen().width();
    // Half of S * 172 / 320 is the picture's side, and the 25 is 15 above it and 10 below. At a
    // width of 320 that is (172 + 50) / 2 = 111, with the picture from 15 to 101. Keep this in
    // step with layoutSubviews.
    return (S * 172 / 320 + 30 + 20) / 2;
}

void QNAudioListCell::setAudio(std::shared_ptr<QNAudio> audio)
{
    // Stored even when null, since the layout, the height and praiseAction each test m_audio.
    m_audio = std::move(audio);
    if (!m_audio)
        return;
    m_picImageView->setImageWithURL(QUrl(m_audio->pic_url), GWImageService::imageNamed(QStringLiteral("default")),
                                    platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(m_audio->audioName);
    m_setsnumLabel->setText(QStringLiteral("共%1集").arg(m_audio->sets_num));
    m_playCountBtn->setTitle(QString::number(m_audio->playCount));
    m_zanBtn->setTitle(QString::number(m_audio->audio_zan_num));
    // Set in both directions, because a reused row may still be selected from the item it showed
    // before.
    m_zanBtn->setSelected(m_audio->isPraise);
    m_commentBtn->setTitle(QString::number(m_audio->comment_num));
    // A layout pass without an item places nothing, so the frames have to be set now that there is
    // one.
    layoutSubviews();
}

void QNAudioListCell::setIsBroadcast(bool isBroadcast)
{
    m_isBroadcast = isBroadcast;
    // Button visibility is settled in the layout. If no item is set yet, the flag simply waits for
    // the layout that setAudio runs.
    layoutSubviews();
}

void QNAudioListCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_audio)
        return;
    const double S = platform::Screen::mainScreen().width();
    const double side = S * 86 / 320;
    const QRectF pic(7, 15, side, side);
    platform::ViewFrame::setFrame(m_picImageView, pic);
    const QRectF name(pic.right() + 10, pic.top(), S - pic.right() - 10, 18);
    platform::ViewFrame::setFrame(m_nameLabel, name);
    // Centred on the picture: at a width of 320 the centre is 58, so the 18-high label starts at
    // 49.
    platform::ViewFrame::setFrame(m_setsnumLabel, QRectF(name.left(), pic.center().y() - 9, S - name.left(), 18));
    // Widths are in points, not pixels: an icon of 40 pixels at a ratio of 2 counts as 20.
    auto imageWidth = [](platform::Button* button) { return button->currentImage().deviceIndependentSize().width(); };
    const QRectF play(name.left(), pic.bottom() - 14, imageWidth(m_playCountBtn) + 42, 14);
    // The icon width cancels out on the right: the praise button ends at S - 68 and the comment
    // button at S, whatever the size of their icons.
    platform::ViewFrame::setFrame(m_playCountBtn, play);
    platform::ViewFrame::setFrame(
        m_zanBtn, QRectF(S - 100 - 10 - imageWidth(m_zanBtn), play.top(), imageWidth(m_zanBtn) + 42, 14));
    platform::ViewFrame::setFrame(
        m_commentBtn, QRectF(S - 42 - imageWidth(m_commentBtn), play.top(), imageWidth(m_commentBtn) + 42, 14));
    // Set on each pass in both directions, so a row that stops being a broadcast gets its buttons
    // back.
    m_zanBtn->setVisible(!m_isBroadcast);
    m_commentBtn->setVisible(!m_isBroadcast);
}

void QNAudioListCell::praiseAction()
{
    QNVidelShortTextView::bounce(m_zanBtn);
    m_zanBtn->setSelected(true);
    if (!m_audio)
        return;
    // The item is shared with whoever set it, so the new count and mark are still there when the
    // same item is put into a row again.
    m_audio->audio_zan_num += 1;
    m_audio->isPraise = true;
    m_zanBtn->setTitle(QString::number(m_audio->audio_zan_num));
}
