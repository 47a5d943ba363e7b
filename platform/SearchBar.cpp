/*
 * Puts a background, a text field and a cancel button together and turns their signals and focus
 * events into delegate calls. The delegate is looked up afresh for each event, so with none set
 * the event simply goes unreported. The Return key and the magnifier share one handler, while
 * editing begins and ends according to the focus events that eventFilter() sees on the field.
 * Every geometry comes from layoutParts(), which must run again whenever the size or the cancel
 * button's visibility changes. The parts are held in QPointers because an owner may delete them,
 * so code after construction tests each one before use.
 */
#include "platform/SearchBar.h"

#include "platform/Button.h"
#include "platform/SearchBarDelegate.h"
#include "platform/TextField.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace platform {

namespace {
constexpr int Height = 44;
constexpr int FieldHeight = 28;
constexpr int Padding = 8;
constexpr int CancelWidth = 52;

// The grey magnifier of the search field.
QIcon magnifier()
{
    // At a device pixel ratio of 2 the 32-pixel picture is 16 by 16 units, and the coordinates
    // below are in those units. The handle ends at 14, which leaves room for its round cap.
    QPixmap picture(32, 32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8e, 0x8e, 0x93), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(7, 7), 4.6, 4.6);
    painter.drawLine(QPointF(10.4, 10.4), QPointF(14, 14));
    return QIcon(picture);
}
} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent)
{
    m_background = new QWidget(this);
    m_background->setAutoFillBackground(true);
    QPalette palette = m_background->palette();
    palette.setColor(QPalette::Window, QColor(0xc9, 0xc9, 0xce));
    m_background->setPalette(palette);

    m_field = new TextField(this);
    m_field->setBorderStyle(TextField::BorderStyle::RoundedRect);
    m_field->setLayerStyle({5, 0, {}, QColor(Qt::white), {}, true});
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    setFocusProxy(m_field);
    // QLineEdit emits textChanged for changes made by code as well as for typing, so setText()
    // also reaches the delegate when it alters the text.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (SearchBarDelegate* d = delegate())
            d->searchBarTextDidChange(this, text);
    });
    const auto searchClicked = [this] {
        if (SearchBarDelegate* d = delegate())
            d->searchBarSearchButtonClicked(this);
    };
    connect(m_field, &QLineEdit::returnPressed, this, searchClicked);
    m_searchAction = m_field->addAction(magnifier(), QLineEdit::LeadingPosition);
    m_searchAction->setText(QStringLiteral("搜索"));
    m_searchAction->setToolTip(QStringLiteral("搜索"));
    // The handler is captured by value because the local lambda is gone once the constructor
    // returns. A click hands it to the field's return gate instead of calling it directly.
    connect(m_searchAction, &QAction::triggered, this, [this, searchClicked] { m_field->returnGate().pass(searchClicked); });

    m_cancel = new Button(this);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(QColor(0x00, 0x7a, 0xff));
    // Matches m_showsCancel, which starts false; without an explicit hide the button would appear
    // together with the bar.
    m_cancel->hide();
    connect(m_cancel, &Button::clicked, this, [this] {
        if (SearchBarDelegate* d = delegate())
            d->searchBarCancelButtonClicked(this);
    });
    resize(320, Height);
    // Qt holds back the resize event of a widget that is not yet shown, so the parts are placed
    // here directly.
    layoutParts();
}

SearchBar::~SearchBar() = default;

QString SearchBar::text() const
{
    return m_field ? m_field->text() : QString();
}

void SearchBar::setText(const QString& text)
{
    if (m_field)
        m_field->setText(text);
}

QString SearchBar::placeholder() const
{
    return m_field ? m_field->placeholder() : QString();
}

void SearchBar::setPlaceholder(const QString& placeholder)
{
    if (m_field)
        m_field->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated)
{
    // The change is made at once, whatever animated says.
    Q_UNUSED(animated);
    m_showsCancel = shows;
    if (m_cancel)
        m_cancel->setVisible(shows);
    layoutParts();
}

SearchBarDelegate* SearchBar::delegate() const
{
    return m_delegate.get();
}

void SearchBar::setDelegate(SearchBarDelegate* delegate)
{
    m_delegate.set(delegate);
}

bool SearchBar::isEditing() const
{
    return m_field && m_field->hasFocus();
}

void SearchBar::becomeFirstResponder()
{
    // A refused request is remembered for the field's next Show event; a successful one also
    // clears any request still waiting.
    m_focusWhenShown = !(m_field && m_field->becomeFirstResponder());
}

QSize SearchBar::sizeHint() const
{
    return QSize(320, Height);
}

void SearchBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SearchBar::layoutParts()
{
    if (m_background)
        m_background->setGeometry(rect());
    // At 320 by 44 the field starts at (8, 8) and is 304 wide. With the cancel button it is 252
    // wide and ends at 260, and the button runs from 264 to 316.
    const int cancel = m_showsCancel ? CancelWidth : 0;
    if (m_field)
        m_field->setGeometry(Padding, (height() - FieldHeight) / 2, width() - 2 * Padding - cancel, FieldHeight);
    if (m_cancel)
        m_cancel->setGeometry(width() - Padding / 2 - cancel, 0, cancel, height());
}

// Only observes: the base class call at the end lets the field go on to handle the event itself.
bool SearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::Show && m_focusWhenShown) {
            m_focusWhenShown = false;
            // The filter runs before the field has handled its own Show event, hence the queued
            // call. The field may be deleted before the call arrives, so a QPointer is captured,
            // and Qt drops the call if the bar itself is gone.
            QMetaObject::invokeMethod(
                this,
                [field = m_field] { // once the showing is done
                    if (field)
                        field->becomeFirstResponder();
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusIn) {
            if (SearchBarDelegate* d = delegate())
                d->searchBarTextDidBeginEditing(this);
        } else if (event->type() == QEvent::FocusOut) {
            // Qt also sends FocusOut when the window is deactivated, so switching to another
            // window ends editing too.
            if (SearchBarDelegate* d = delegate())
                d->searchBarTextDidEndEditing(this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
