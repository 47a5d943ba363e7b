/*
 * Stacks a dial, a play button and a description in one table row, and starts or stops the sound
 * on a tap. setAudio stores the item, fills the text and lays out at once. layoutSubviews adds up
 * the same heights as heightWithContent2, so a change to one needs the same change in the other. A
 * tap flips one process-wide flag first, and its old value decides both the button picture and the
 * call to the shared audio tools.
 */
#include "features/audio/QNAudioPlayerDetailCell.h"

#include "base/QNColorTools.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNBasePlayButton.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

namespace {

// Returned by reference, so setPlaying and playPauseAction write the very flag that isPlaying
// reads.
bool& audioPlayerDetailPlaying()
{
    static bool playing = false;
    return playing;
}

// Six sixteenths of the screen width: 400 points wide gives 150 high.
double audioPlayerDialHeight()
{
    return platform::Screen::mainScreen().width() * 6.0 / 16;
}

} // namespace

QNAudioPlayerDetailCell::QNAudioPlayerDetailCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_playerWidgetView(new QNAudioPlayerWidget(contentView()))
    , m_playPauseBtn(new QNAudioPlayerDetailButton(contentView()))
    , m_descLabel(new platform::AttributedLabel(contentView()))
{
    platform::ViewColors::setBackgroundColor(this, QColor(237, 239, 238));
    // The dial gets its size only here; layoutSubviews reads it back and moves the dial without
    // resizing it.
    platform::ViewFrame::setFrame(m_playerWidgetView,
                                  QRectF(0, 0, platform::Screen::mainScreen().width(), audioPlayerDialHeight()));
    QNBasePlayButton::setImagePair(*m_playPauseBtn, QStringLiteral("button_play"));
    connect(m_playPauseBtn, &QAbstractButton::clicked, this, &QNAudioPlayerDetailCell::playPauseAction);
    for (QWidget* child : contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
}

QNAudioPlayerDetailCell* QNAudioPlayerDetailCell::cellWithTableView(platform::TableView* tableView)
{
    // A null table, an empty reuse queue or a row of another class all end in a new row, which has
    // no parent yet.
    auto* cell = tableView
        ? qobject_cast<QNAudioPlayerDetailCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNAudioPlayerDetailCell;
}

bool QNAudioPlayerDetailCell::isPlaying()
{
    return audioPlayerDetailPlaying();
}

void QNAudioPlayerDetailCell::setPlaying(bool playing)
{
    audioPlayerDetailPlaying() = playing;
}

platform::AttributedText QNAudioPlayerDetailCell::description(const QString& text)
{
    const int size = platform::Screen::mainScreen().width() >= 414 ? 15 : 14;
    return platform::AttributedText(text, platform::systemFont(size), QNColorTools::colorWithHexString("#414141"), 8);
}

double QNAudioPlayerDetailCell::descriptionHeight(const QNAudio& audio)
{
    // The 20 points are the label's left and right margins of 10 in layoutSubviews; other margins
    // would wrap the text differently from the measured height.
    return description(audio.descText).heightForWidth(platform::Screen::mainScreen().width() - 20);
}

double QNAudioPlayerDetailCell::heightWithContent(const QNAudio& audio)
{
    return heightWithContent2(audio) + 104;
}

double QNAudioPlayerDetailCell::heightWithContent2(const QNAudio& audio)
{
    // With a screen 400 wide and a description 60 high: 150 + 10 + 240 + 10 + 60 + 10 = 480.
    return audioPlayerDialHeight() + 10 + 240 + 10 + descriptionHeight(audio) + 10;
}

void QNAudioPlayerDetailCell::setAudio(std::optional<QNAudio> audio)
{
    m_audio = std::move(audio);
    if (m_audio)
        m_descLabel->setAttributedText(description(m_audio->descText));
    layoutSubviews();
}

void QNAudioPlayerDetailCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_audio)
        return;
    const double W = platform::Screen::mainScreen().width();
    const QRectF dial = platform::ViewFrame::frame(m_playerWidgetView);
    platform::ViewFrame::setFrame(m_playerWidgetView, QRectF(QPointF(0, 0), dial.size()));
    // Centred under the dial: on a 400-point screen x is 80 and y 160, so the button ends at 400
    // and the description starts at 410.
    const QRectF button((W - 240) / 2, dial.height() + 10, 240, 240);
    platform::ViewFrame::setFrame(m_playPauseBtn, button);
    const QRectF desc(10, button.bottom() + 10, W - 20, descriptionHeight(*m_audio) + 10);
    platform::ViewFrame::setFrame(m_descLabel, desc);
    platform::ViewFrame::setFrame(contentView(), QRectF(0, 0, width(), desc.bottom()));
}

void QNAudioPlayerDetailCell::playPauseAction()
{
    bool& playing = audioPlayerDetailPlaying();
    // Copied before the flip, because playing is a reference to the shared flag and changes with
    // it.
    const bool wasPlaying = playing;
    playing = !playing;
    if (wasPlaying) {
        QNBasePlayButton::setImagePair(*m_playPauseBtn, QStringLiteral("button_play"));
        QNAudioTools::sharedAudioTools().stop();
    } else {
        QNBasePlayButton::setImagePair(*m_playPauseBtn, QStringLiteral("button_pause"));
        QNAudioTools::sharedAudioTools().playWithUrl(m_audio ? m_audio->audioUrl : QString());
    }
}
