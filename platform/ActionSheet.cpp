/*
 * Builds the whole sheet in the constructor, so a button's index is its place in both
 * m_buttonTitles and m_buttons. A button press and a tap outside the box both end in
 * dismissWithClickedButtonIndex(), which reports the index and ends the presentation. m_shown and
 * m_done make the sheet single-use: once dismissed it cannot be shown again.
 */
#include "platform/ActionSheet.h"

#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int SheetButtonHeight = 44;
constexpr int SheetMargin = 8;

Button* makeSheetButton(QWidget* parent, const QString& title, bool bold, bool destructive)
{
    auto* button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(destructive ? QColor(0xff, 0x3b, 0x30) : QColor(0x00, 0x7a, 0xff));
    QFont font = button->font();
    font.setPixelSize(19);
    font.setBold(bold);
    button->setTitleFont(font);
    button->setFixedHeight(SheetButtonHeight);
    // The button paints its own white; otherwise the grey of the box, meant only for the gaps,
    // would show through.
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    button->setPalette(palette);
    return button;
}

} // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QStringList& otherButtonTitles)
    : ActionSheet(title, delegate, cancelButtonTitle, QString(), otherButtonTitles)
{
}

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : ModalOverlay(nullptr)
    , m_title(title)
    , m_buttonTitles(otherButtonTitles)
{
    setDelegate(delegate);
    // The destructive title goes in front before the cancel index is taken from the list size.
    // With Delete, A, B and Cancel the indices are 0, 1, 2 and 3; without Delete, Cancel is 2.
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        m_buttonTitles.prepend(destructiveButtonTitle);
    }
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(m_buttonTitles.size());
        m_buttonTitles << cancelButtonTitle;
    }
    m_box = new QWidget(this);
    // The sheet's own colours, whatever the window under it uses (a phone window is black).
    // The one-point gaps between the rows show the box: a light separator, not the page behind.
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Window, QColor(0xe5, 0xe5, 0xea));
    palette.setColor(QPalette::WindowText, QColor(0x8f, 0x8e, 0x94));
    m_box->setPalette(palette);
    m_box->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(SheetMargin, 0, SheetMargin, SheetMargin);
    layout->setSpacing(1);
    if (!title.isEmpty()) {
        auto* label = new QLabel(title, m_box);
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::Window, Qt::white);
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
        label->setMinimumHeight(SheetButtonHeight);
        layout->addWidget(label);
    }
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        // Sets the cancel button apart from the rows above. Without one the index is -1 and no row
        // matches.
        if (i == m_cancelIndex)
            layout->addSpacing(SheetMargin);
        Button* button = makeSheetButton(m_box, m_buttonTitles[i], i == m_cancelIndex, i == m_destructiveIndex);
        // The index is captured by value, because the loop variable is gone by the time of the
        // click.
        connect(button, &Button::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        layout->addWidget(button);
        m_buttons << button;
    }
}

ActionSheet::~ActionSheet() = default;

ActionSheetDelegate* ActionSheet::delegate() const
{
    return m_delegate.get();
}

void ActionSheet::setDelegate(ActionSheetDelegate* delegate)
{
    m_delegate.set(delegate);
}

void ActionSheet::showInView(QWidget* view)
{
    // Ignores a null view, a second call while the sheet is up, and any call after it was
    // dismissed.
    if (m_shown || m_done || !view)
        return;
    m_shown = true;
    presentOver(view->window() ? view->window() : view);
}

// The width is fixed first, so that adjustSize() settles the height for that width. The box then
// sits on the bottom edge: 150 high in an overlay of 800, it starts at 650.
void ActionSheet::placeBox()
{
    m_box->setFixedWidth(width());
    m_box->adjustSize();
    m_box->move(0, height() - m_box->height());
}

void ActionSheet::dismissWithClickedButtonIndex(int index)
{
    if (m_done)
        return;
    // Set before anyone is told, so a delegate that dismisses the sheet again from its callback
    // returns at the check above and the choice is reported once.
    m_done = true;
    m_shown = false;
    hideOverlay();
    // A tap outside a sheet that has no cancel button arrives here as -1: the sheet closes and
    // nobody is told. Otherwise the delegate hears before the signal's receivers.
    if (index >= 0 && index < m_buttonTitles.size()) {
        if (ActionSheetDelegate* d = delegate())
            d->actionSheetClickedButtonAtIndex(this, index);
        emit clickedButtonAtIndex(index);
    }
    // Comes last because the delegate is handed this sheet and may still use it during the
    // callback.
    endPresentation();
}

void ActionSheet::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The box's geometry and the event position are both in the overlay's coordinates. A press
    // inside the box but between the buttons does nothing.
    if (!m_box->geometry().contains(event->position().toPoint()))
        dismissWithClickedButtonIndex(m_cancelIndex);
}

} // namespace platform
