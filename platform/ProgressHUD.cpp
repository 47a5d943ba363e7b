/*
 * Covers a parent widget, or the screen without one, with a rounded dark box holding a spinner, a
 * custom view or text, and fades it in and out. Each show or hide raises m_generation; delayed and
 * fading hides act only if the number they captured still holds, so the latest call wins. Hides
 * end in finishHide(), which emits wasHidden() and may schedule deletion. Setters that affect
 * content or position go through relayout(), which computes the m_box that paintEvent() draws.
 */
#include "platform/ProgressHUD.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/Screen.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr double FadeSeconds = 0.3;
constexpr int Spacing = 8;
constexpr int MaxLabelWidth = 260;
} // namespace

ProgressHUD::ProgressHUD(QWidget* view)
    : QWidget(view)
{
    if (view) {
        setGeometry(view->rect());
        // Watching the parent lets the HUD follow its size; finishHide() takes the filter off
        // again before a removal.
        view->installEventFilter(this);
    } else {
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(Screen::mainScreen().size());
    }
    m_indicator = new ActivityIndicatorView(ActivityIndicatorView::Style::WhiteLarge, this);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont font = m_label->font();
    font.setPixelSize(16);
    font.setBold(true);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    m_label->hide();
    // Qt shows children along with their parent unless they were hidden explicitly, so this keeps
    // a new HUD unseen until show().
    QWidget::hide();
    relayout();
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* view, bool animated)
{
    // Each call adds another HUD, so two calls need two hideHUDForView() calls.
    auto* hud = new ProgressHUD(view);
    hud->show(animated);
    return hud;
}

ProgressHUD* ProgressHUD::HUDForView(QWidget* view)
{
    if (!view)
        return nullptr;
    const QObjectList children = view->children();
    // Children are kept in stacking order and show() raises the HUD, so going backwards finds the
    // topmost one first. One that is fading out no longer counts as showing.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto* hud = qobject_cast<ProgressHUD*>(*it); hud && hud->isShowing())
            return hud;
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget* view, bool animated)
{
    ProgressHUD* hud = HUDForView(view);
    if (!hud)
        return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::showTip(const QString& text)
{
    QWidget* window = Application::shared().keyWindow();
    if (text.isEmpty() || !window)
        return;
    auto* hud = new ProgressHUD(window);
    // A tip lets touches through, so the window stays usable beneath it.
    hud->setUserInteractionEnabled(false);
    hud->setMode(Mode::Text);
    hud->setLabelText(text);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    // The two seconds count from now and include the 0.3 second fade-in; the fade-out comes after
    // them.
    hud->hide(true, 2);
}

void ProgressHUD::show(bool animated)
{
    // Cancels a delayed hide, or the end of a fade-out, that is still pending.
    ++m_generation;
    m_showing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_takesTouches);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    relayout();
    raise();
    QWidget::show();
    if (m_mode == Mode::Indeterminate)
        m_indicator->startAnimating();
    if (animated) {
        Animation::setOpacity(this, 0.0);
        Animation::animateOpacity(this, 1.0, FadeSeconds);
    } else {
        // A fade still running would go on changing the opacity set below.
        Animation::stop(this, "opacity");
        Animation::setOpacity(this, 1.0);
    }
}

void ProgressHUD::hide(bool animated)
{
    ++m_generation;
    // Nothing is on screen to fade, but wasHidden() is still emitted and a requested removal still
    // happens.
    if (!m_showing && isHidden()) {
        finishHide();
        return;
    }
    m_showing = false;
    // Touches reach the views beneath as soon as the fade-out starts.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (!animated) {
        finishHide();
        return;
    }
    const int generation = m_generation;
    // The parent may delete the HUD during the fade, so the callback must not rely on a bare this.
    QPointer<ProgressHUD> self(this);
    Animation::animateOpacity(this, 0.0, FadeSeconds, [self, generation](bool) {
        if (self && self->m_generation == generation)
            self->finishHide();
    });
}

void ProgressHUD::hide(bool animated, double delaySeconds)
{
    // If show() made the number 1, this makes it 2 and the timer remembers 2. Another show()
    // before the time is up makes it 3, and the timer then does nothing.
    const int generation = ++m_generation;
    dispatchAfter(int(std::lround(std::max(0.0, delaySeconds) * 1000)), this, [this, animated, generation] {
        if (m_generation == generation)
            hide(animated);
    });
}

void ProgressHUD::finishHide()
{
    m_showing = false;
    Animation::stop(this, "opacity");
    m_indicator->stopAnimating();
    QWidget::hide();
    emit wasHidden();
    if (m_removeOnHide) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        // Deferred because hide() and the slots of wasHidden() may still be running on this
        // object.
        deleteLater();
    }
}

void ProgressHUD::setLabelText(const QString& text)
{
    m_labelText = text;
    relayout();
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    // The spinner runs only while the HUD shows; a mode set earlier takes effect in show().
    if (mode == Mode::Indeterminate && m_showing)
        m_indicator->startAnimating();
    else if (mode != Mode::Indeterminate)
        m_indicator->stopAnimating();
    relayout();
}

void ProgressHUD::setCustomView(QWidget* view)
{
    if (m_customView == view)
        return;
    // The HUD owns its custom view: the previous one is destroyed here. The check above keeps a
    // view that is set twice from being deleted.
    delete m_customView.data();
    m_customView = view;
    // setParent() hides the view; relayout() shows it again if the mode is CustomView.
    if (view)
        view->setParent(this);
    relayout();
}

void ProgressHUD::setMargin(double margin)
{
    m_margin = std::max(0.0, margin);
    relayout();
}

void ProgressHUD::setYOffset(double offset)
{
    m_yOffset = offset;
    relayout();
}

void ProgressHUD::setDimBackground(bool dim)
{
    m_dim = dim;
    update();
}

void ProgressHUD::setUserInteractionEnabled(bool enabled)
{
    m_takesTouches = enabled;
    // While hidden or fading out the HUD stays transparent to touches; show() applies the stored
    // choice.
    if (m_showing)
        setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QRect ProgressHUD::boxRect() const
{
    return m_box;
}

// Measures the spinner or custom view and the label, fits the box around them, then stacks them
// from the top of the box. It must run after any change of size, mode, text, margin or offset,
// since painting uses the stored box.
void ProgressHUD::relayout()
{
    QWidget* top = nullptr;
    if (m_mode == Mode::Indeterminate)
        top = m_indicator;
    else if (m_mode == Mode::CustomView)
        top = m_customView;
    if (m_customView)
        m_customView->setVisible(m_mode == Mode::CustomView);
    if (m_mode != Mode::Indeterminate)
        m_indicator->setVisible(false);

    m_label->setText(m_labelText);
    m_label->setVisible(!m_labelText.isEmpty());
    QSize labelSize;
    if (!m_labelText.isEmpty()) {
        // The text wraps at MaxLabelWidth; the large height is only room to measure in, and the
        // result is the size really used.
        const QRect r = m_label->fontMetrics().boundingRect(QRect(0, 0, MaxLabelWidth, 10000),
                                                            Qt::TextWordWrap | Qt::AlignCenter, m_labelText);
        labelSize = r.size();
    }
    const QSize topSize = top ? (top == m_indicator ? m_indicator->sizeHint() : top->size()) : QSize();
    const int contentWidth = std::max(topSize.width(), labelSize.width());
    const int gap = (!topSize.isEmpty() && !labelSize.isEmpty()) ? Spacing : 0;
    const int contentHeight = topSize.height() + gap + labelSize.height();
    const int margin = int(std::lround(m_margin));
    QSize box(contentWidth + 2 * margin, contentHeight + 2 * margin);
    // With a margin of 20, a 40 x 40 spinner over a 30 x 20 label gives content of 40 x 68 and a
    // box of 80 x 108, widened here to 108 x 108.
    if (m_mode != Mode::Text)
        box = box.expandedTo(QSize(box.height(), 0)); // at least square around a spinner or icon
    // A positive offset moves the box down.
    const QPoint centre(width() / 2, int(std::lround(height() / 2.0 + m_yOffset)));
    m_box = QRect(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height());
    int y = m_box.top() + margin + (m_box.height() - 2 * margin - contentHeight) / 2;
    if (top) {
        // QRect::center() rounds down for even widths: a box 108 wide starting at 0 gives 53. The
        // added 1 puts a 40 wide item at 34, leaving 34 on either side.
        top->setGeometry(m_box.center().x() - topSize.width() / 2 + 1, y, topSize.width(), topSize.height());
        y += topSize.height() + gap;
    }
    if (!labelSize.isEmpty())
        m_label->setGeometry(m_box.center().x() - labelSize.width() / 2 + 1, y, labelSize.width(), labelSize.height());
    update();
}

void ProgressHUD::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dimming fills the whole widget and goes first, so the box lies over it.
    if (m_dim)
        p.fillRect(rect(), QColor(0, 0, 0, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 205));
    p.drawRoundedRect(QRectF(m_box), 10, 10);
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        relayout();
    }
    // The parent still handles its own resize, as the base filter does not consume it.
    return QWidget::eventFilter(watched, event);
}

// Reached only while the HUD takes touches; otherwise the transparent attribute sends the press to
// the widget beneath.
void ProgressHUD::mousePressEvent(QMouseEvent* event)
{
    // The HUD takes the touches of what it covers.
    event->accept();
}

} // namespace platform
