/*
 * Shows a centred box of texts and buttons, once per object. m_buttonTitles decides the buttons:
 * adding a title makes rebuildButtons() create the whole row anew, while m_actions is keyed by
 * index and so survives the rebuild. A press goes to dismissWithClickedButtonIndex(), which hides
 * the alert, tells the delegate, emits the signal, runs the button's action and then ends the
 * presentation.
 */
#include "platform/AlertView.h"

#include "platform/AlertViewDelegate.h"
#include "platform/Button.h"

#include <QBoxLayout>
#include <QLabel>

namespace platform {

namespace {
constexpr int BoxWidth = 270;
constexpr int ButtonHeight = 44;

QLabel* makeLabel(QWidget* parent, int pixelSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}
} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : ModalOverlay(nullptr)
    , m_title(title)
    , m_message(message)
{
    setDelegate(delegate);
    m_box = new QWidget(this);
    m_box->setAutoFillBackground(true);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf7));
    m_box->setPalette(palette);
    auto* layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(16, 20, 16, 0);
    layout->setSpacing(6);
    m_titleLabel = makeLabel(m_box, 17, true);
    m_titleLabel->setText(title);
    // A hidden label takes no room in the layout, so an alert without a title has no blank line.
    m_titleLabel->setVisible(!title.isEmpty());
    m_messageLabel = makeLabel(m_box, 13, false);
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addSpacing(14);
    m_buttonRow = new QWidget(m_box);
    layout->addWidget(m_buttonRow);

    // The cancel button comes first here: with one, the other titles start at index 1, without one
    // at 0.
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        m_buttonTitles << cancelButtonTitle;
    }
    m_buttonTitles << otherButtonTitles;
    rebuildButtons();
}

AlertView::~AlertView() = default;

AlertViewDelegate* AlertView::delegate() const
{
    return m_delegate.get();
}

void AlertView::setDelegate(AlertViewDelegate* delegate)
{
    m_delegate.set(delegate);
}

// Titles are only appended, so earlier indices and their actions stay valid. Adding a third button
// returns 2 and turns the side-by-side pair into a column.
int AlertView::addButtonWithTitle(const QString& title)
{
    m_buttonTitles << title;
    rebuildButtons();
    return int(m_buttonTitles.size()) - 1;
}

int AlertView::addButtonWithTitle(const QString& title, Action action)
{
    const int index = addButtonWithTitle(title);
    setActionForButtonAtIndex(index, std::move(action));
    return index;
}

void AlertView::setActionForButtonAtIndex(int index, Action action)
{
    // An unknown index is ignored, and an empty action removes the one set before.
    if (index < 0 || index >= m_buttonTitles.size())
        return;
    if (action)
        m_actions.insert(index, std::move(action));
    else
        m_actions.remove(index);
}

Button* AlertView::buttonAtIndex(int index) const
{
    // Gives null for an index out of range. The pointer is good only until the next button is
    // added, which deletes and recreates them all.
    return m_buttons.value(index);
}

void AlertView::rebuildButtons()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // A widget accepts a new layout only once the old one is gone, so this must come before the
    // next is made.
    delete m_buttonRow->layout();
    // Two buttons side by side, otherwise one under the other.
    QBoxLayout* row = m_buttonTitles.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout(m_buttonRow))
                                                 : static_cast<QBoxLayout*>(new QVBoxLayout(m_buttonRow));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto* button = new Button(m_buttonRow);
        button->setTitle(m_buttonTitles[i]);
        button->setTitleColor(QColor(0x00, 0x7a, 0xff));
        QFont font = button->font();
        font.setPixelSize(17);
        font.setBold(i == m_cancelIndex);
        button->setTitleFont(font);
        button->setFixedHeight(ButtonHeight);
        connect(button, &Button::clicked, this, [this, i] { dismissWithClickedButtonIndex(i, true); });
        row->addWidget(button);
        m_buttons << button;
    }
    // The row's height may have changed while the alert is up: going from two buttons to three
    // takes it from 44 to 132, and the box must be measured and centred again.
    if (m_shown)
        placeBox();
}

void AlertView::show()
{
    // A second call while the alert is up does nothing, nor does a call after it was dismissed.
    if (m_shown || m_done)
        return;
    m_shown = true;
    presentOver(nullptr);
}

void AlertView::placeBox()
{
    m_box->setFixedWidth(BoxWidth);
    // The height of the wrapped texts at the box's own width (adjustSize measures them at their
    // preferred width, which cuts off their last lines).
    m_box->resize(BoxWidth, m_box->layout()->totalHeightForWidth(BoxWidth));
    // Centres the box in the overlay: at a width of 390 it starts at 60.
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    Q_UNUSED(animated);
    if (m_done)
        return;
    // Set before the callbacks, so a dismissal made from inside one of them returns at the check
    // above instead of reporting a second button.
    m_done = true;
    m_shown = false;
    hideOverlay();
    // An index out of range closes the alert without telling the delegate, emitting the signal or
    // running an action.
    if (index >= 0 && index < m_buttonTitles.size()) {
        if (AlertViewDelegate* d = delegate())
            d->alertViewClickedButtonAtIndex(this, index);
        emit clickedButtonAtIndex(index);
        // A copy: the action may outlive this alert's state while it runs.
        if (const Action action = m_actions.value(index))
            action();
    }
    // Releases whatever the actions captured, including those of the buttons that were not
    // pressed.
    m_actions.clear();
    // Left to the end because the delegate receives this alert and the title and action lists are
    // read above.
    endPresentation();
}

} // namespace platform
