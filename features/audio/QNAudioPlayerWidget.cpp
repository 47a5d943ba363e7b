/*
 * Draws a radio dial whose pointer follows a sideways drag. setAudio only stores the item and asks
 * for a layout; the layout pass then writes the texts, places the views and replaces the scale
 * marks. Between passes the pan recognizer feeds panAction, which shifts the pointer step by step
 * and pulls it back inside when the drag ends.
 */
#include "features/audio/QNAudioPlayerWidget.h"

#include "base/GWImageService.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"

namespace {

QLabel* audioDialLabel(QWidget* parent, int size, const QString& color)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(size, true));
    // The transparent background lets the dial picture show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

} // namespace

// Members are initialised in the order the class declares them, and Qt stacks later children above
// earlier ones. The background picture therefore has to stay the first view declared, or it would
// cover the labels.
QNAudioPlayerWidget::QNAudioPlayerWidget(QWidget* parent)
    : platform::View(parent)
    , m_imageView(new platform::ImageView(GWImageService::imageNamed(QStringLiteral("pindao_bg")), this))
    // The dial picture's dark text colour: white would vanish on the light "pindao_bg".
    , m_channelNameLabel(audioDialLabel(this, 14, QStringLiteral("#4c423c")))
    , m_fmLabel(audioDialLabel(this, 12, QStringLiteral("#4c423c")))
    , m_audioNameLabel(audioDialLabel(this, 18, QStringLiteral("#4c423c")))
    , m_audioSoundLabel(audioDialLabel(this, 14, QStringLiteral("rgb(255, 190, 177)")))
    , m_pointerImageView(new platform::ImageView(GWImageService::imageNamed(QStringLiteral("pindao_zhizhen")), this))
{
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_audioSoundLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pointerImageView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    // Only the finger's steps matter: its movement since the press stands for its place.
    auto* pan = new platform::PanGestureRecognizer(
        [this](platform::PanGestureRecognizer* recognizer) {
            panAction(recognizer->state(), recognizer->translation());
        },
        this);
    pan->addToView(this);
}

void QNAudioPlayerWidget::setAudio(std::optional<QNAudio> audio)
{
    m_audio = std::move(audio);
    setNeedsLayout();
}

QList<platform::ImageView*> QNAudioPlayerWidget::scaleMarks() const
{
    QList<platform::ImageView*> marks;
    for (const QPointer<platform::ImageView>& mark : m_marks) {
        if (mark)
            marks.append(mark);
    }
    return marks;
}

void QNAudioPlayerWidget::setupData()
{
    m_channelNameLabel->setText(QStringLiteral("无线栖川FM"));
    m_fmLabel->setText(m_audio ? m_audio->channel_name : FixedFrequency);
    m_audioNameLabel->setText(m_audio ? m_audio->audioName : FixedProgramme);
    m_audioSoundLabel->setText(QStringLiteral("栖川音"));
}

void QNAudioPlayerWidget::setupFrame()
{
    const double W = width();
    const double H = height();
    m_imageView->setGeometry(rect());
    // Each line hangs from the one above: the channel name ends at 30, the frequency runs from 32
    // to 50 and the title starts at 55. At a width of 400 the channel name spans 20 to 200 and the
    // right-aligned label 220 to 380.
    const QRectF channel(20, 12, W / 2 - 20, 18);
    platform::ViewFrame::setFrame(m_channelNameLabel, channel);
    platform::ViewFrame::setFrame(m_audioSoundLabel, QRectF(W / 2 + 20, 12, W / 2 - 40, 18));
    const QRectF fm(20, channel.bottom() + 2, W - 40, 18);
    platform::ViewFrame::setFrame(m_fmLabel, fm);
    platform::ViewFrame::setFrame(m_audioNameLabel, QRectF(20, fm.bottom() + 5, W - 40, 32));
    platform::ViewFrame::setFrame(m_pointerImageView, QRectF(30, 0, 2.5, H));
}

void QNAudioPlayerWidget::layoutSubviews()
{
    setupData();
    setupFrame();
    // The marks are children of this view, so without the delete each pass would add another set
    // on top of the last. A mark already destroyed reads as null here, and deleting null does
    // nothing.
    for (const QPointer<platform::ImageView>& mark : m_marks)
        delete mark.data();
    m_marks.clear();
    const double W = width();
    const double H = height();
    // The count divides by the mark's width, not by the wider pitch, so it is enough to span the
    // view. At a width of 375 it makes 10 marks; the one at 332.5 reaches the right edge, and the
    // last two start at 380 and 427.5, outside the view, where Qt clips them.
    for (int i = 0; i < W / 37.5; ++i) {
        auto* mark = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("pindao_kedu")), this);
        mark->setContentMode(platform::ImageView::ContentMode::AspectFill);
        platform::ViewFrame::setFrame(mark, QRectF(47.5 * i, H - 15, 37.5, 15));
        // Qt keeps a child hidden when it is added to a parent that is already visible, until
        // show() is called.
        mark->show();
        m_marks.append(mark);
    }
    // The new marks were stacked above the pointer, so it has to be raised again after each
    // rebuild.
    m_pointerImageView->raise();
}

void QNAudioPlayerWidget::panAction(platform::PanGestureRecognizer::State state, const QPointF& location)
{
    using State = platform::PanGestureRecognizer::State;
    QRectF pointer = platform::ViewFrame::frame(m_pointerImageView);
    const double half = pointer.width() / 2;
    switch (state) {
    case State::Began: m_panLocation = location; return;
    case State::Changed:
        // The recognizer reports the whole movement since the press, so only the difference from
        // the last report is added: reports of 12 and then 20 move the pointer by 12 and then 8.
        // The vertical centre stays.
        pointer.moveCenter(QPointF(pointer.center().x() + location.x() - m_panLocation.x(), pointer.center().y()));
        m_panLocation = location;
        break;
    case State::Ended:
        // While dragged, the pointer may leave the view; the limits apply only at the end. With a
        // pointer 2.5 wide in a view of 400, its centre is held between 1.25 and 398.75, so its
        // full width stays visible.
        if (pointer.center().x() < half)
            pointer.moveCenter(QPointF(half, pointer.center().y()));
        else if (pointer.center().x() > width() - half)
            pointer.moveCenter(QPointF(width() - half, pointer.center().y()));
        break;
    default: return;
    }
    platform::ViewFrame::setFrame(m_pointerImageView, pointer);
}
