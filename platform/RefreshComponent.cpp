/*
 * Carries a pull-to-refresh component from one scroll view to another and draws its arrow, text
 * and spinner. Attaching stores the component in a dynamic property of the scroll view, which is
 * how a newer one finds and removes its predecessor, then routes scroll, drag, content size and
 * resize notifications to the subclass hooks. Subclasses decide when to refresh; the shared state
 * selects the text and whether the spinner or the arrow shows.
 */
#include "platform/RefreshComponent.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/ScrollView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace platform {

// Only the pointer of slotProperty is kept, so the string must outlive the component; the
// subclasses pass constants.
RefreshComponent::RefreshComponent(Callback callback, const char* slotProperty)
    : m_callback(std::move(callback))
    , m_slotProperty(slotProperty)
    , m_label(new QLabel(this))
    , m_spinner(new ActivityIndicatorView(ActivityIndicatorView::Style::Gray, this))
{
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPixelSize(13);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    m_label->setPalette(palette);
    m_spinner->setHidesWhenStopped(true);
    m_spinner->stopAnimating();
}

RefreshComponent::~RefreshComponent()
{
    // The scroll view drops this filter by itself (and may be half destroyed by now).
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
}

void RefreshComponent::attachTo(ScrollView* scrollView)
{
    if (scrollView == m_scrollView)
        return;
    if (m_scrollView) {
        // Has to run while m_scrollView is still the old view, because the subclasses give back
        // their insets through it.
        leaving();
        for (const QMetaObject::Connection& c : std::as_const(m_connections))
            disconnect(c);
        m_connections.clear();
        m_scrollView->removeEventFilter(this);
        // Clear the slot only if it still names this component, so that another one registered
        // there is left alone.
        if (m_scrollView->property(m_slotProperty).value<QObject*>() == this)
            m_scrollView->setProperty(m_slotProperty, QVariant());
    }
    m_state = State::Idle;
    m_scrollView = scrollView;
    if (!scrollView) {
        setParent(nullptr);
        return;
    }
    // One header and one footer per scroll view: a newer one replaces the older.
    if (auto* older = qobject_cast<RefreshComponent*>(scrollView->property(m_slotProperty).value<QObject*>());
        older && older != this)
        older->detach();
    scrollView->setProperty(m_slotProperty, QVariant::fromValue<QObject*>(this));
    scrollView->addSubview(this);
    scrollView->installEventFilter(this);
    m_connections.append(connect(scrollView, &ScrollView::didScroll, this, [this] { scrolled(); }));
    m_connections.append(connect(scrollView, &ScrollView::didEndDragging, this, [this] { dragEnded(); }));
    m_connections.append(connect(scrollView, &ScrollView::contentSizeChanged, this, [this] { place(); }));
    // The state was already reset above; this call brings the text and the spinner in line with
    // it. joined() comes before place() because it may change the insets from which the position
    // is worked out.
    setState(State::Idle);
    joined();
    place();
}

void RefreshComponent::detach()
{
    attachTo(nullptr);
    // Deletion waits for the event loop, so detach() can be called from the component's own
    // callback without destroying the function that is running.
    deleteLater();
}

bool RefreshComponent::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the scroll view sends events while it is destroyed, too.
    if (event->type() == QEvent::Resize && watched == m_scrollView)
        place();
    return QWidget::eventFilter(watched, event);
}

void RefreshComponent::setState(State state)
{
    // Set first, since stateText() and the repaint read it.
    m_state = state;
    if (state == State::Refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    m_label->setText(stateText());
    update();
}

QString RefreshComponent::stateText() const
{
    switch (m_state) {
    case State::Idle:
    case State::Pulling: return m_texts[0];
    case State::WillRefresh: return m_texts[1];
    case State::Refreshing: return m_texts[2];
    }
    return {};
}

void RefreshComponent::setTexts(const QString& pulling, const QString& willRefresh, const QString& refreshing)
{
    m_texts[0] = pulling;
    m_texts[1] = willRefresh;
    m_texts[2] = refreshing;
    m_label->setText(stateText());
}

void RefreshComponent::setArrowUp(bool up)
{
    m_arrowUp = up;
    update();
}

void RefreshComponent::runCallbackSoon()
{
    // The queued call is bound to this object and is dropped if the object is destroyed first. The
    // callback is looked up on delivery, so one set in the meantime is the one that runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_callback)
                m_callback();
        },
        Qt::QueuedConnection);
}

void RefreshComponent::addInsets(double top, double bottom)
{
    if (!m_scrollView)
        return;
    // Works on the current insets and adds differences, so a later negative call cancels an
    // earlier one: a bottom of 20 becomes 74 with +54 and 20 again with -54.
    EdgeInsets inset = m_scrollView->contentInset();
    inset.top += top;
    inset.bottom += bottom;
    m_scrollView->setContentInset(inset);
}

void RefreshComponent::resizeEvent(QResizeEvent*)
{
    // The text is centred and at most 160 wide, with the spinner 4 pixels to its left: at width
    // 320 the label starts at 80 and the spinner ends at 76. The qualified QWidget::height() is
    // the real height, as plain height() here returns the DefaultHeight constant.
    const int textWidth = std::min(width(), 160);
    m_label->setGeometry((width() - textWidth) / 2, 0, textWidth, QWidget::height());
    const QSize spinner = m_spinner->sizeHint();
    m_spinner->setGeometry((width() - textWidth) / 2 - spinner.width() - 4, (QWidget::height() - spinner.height()) / 2,
                           spinner.width(), spinner.height());
}

void RefreshComponent::paintEvent(QPaintEvent*)
{
    if (m_state == State::Refreshing)
        return;
    // The arrow beside the text: down while pulling, up once letting go refreshes.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double x = (width() - std::min(width(), 160)) / 2.0 - 14;
    const double mid = QWidget::height() / 2.0;
    // With a height of 54 the middle is 27: pointing down, the tip is at 36, the tail at 18 and
    // the wings at 30; pointing up, they are at 18, 36 and 24.
    const double tip = m_arrowUp ? mid - 9 : mid + 9;
    const double tail = m_arrowUp ? mid + 9 : mid - 9;
    const double wing = m_arrowUp ? tip + 6 : tip - 6;
    painter.drawLine(QPointF(x, tail), QPointF(x, tip));
    QPainterPath head;
    head.moveTo(x - 5, wing);
    head.lineTo(x, tip);
    head.lineTo(x + 5, wing);
    painter.drawPath(head);
}

} // namespace platform
