#include "platform/ActionSheet.h"

#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace platform {

namespace {
constexpr int ActionSheetButtonHeight = 44;
constexpr int ActionSheetMargin = 8;

QWidget* actionSheetBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf7));
    box->setPalette(palette);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    return box;
}
} // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : ModalOverlay(nullptr), m_title(title), m_cancel(cancelButtonTitle), m_destructive(destructiveButtonTitle),
      m_others(otherButtonTitles)
{
    setDelegate(delegate);
    m_box = actionSheetBox(this);
    m_cancelBox = actionSheetBox(this);
    rebuild();
}

ActionSheet::~ActionSheet() = default;

QStringList ActionSheet::titles() const
{
    QStringList list;
    if (!m_destructive.isEmpty())
        list << m_destructive;
    list << m_others;
    if (!m_cancel.isEmpty())
        list << m_cancel;
    return list;
}

int ActionSheet::addButtonWithTitle(const QString& title)
{
    m_others << title;
    rebuild();
    return destructiveButtonIndex() + 1 + int(m_others.size()) - 1;
}

int ActionSheet::numberOfButtons() const
{
    return int(titles().size());
}

QString ActionSheet::buttonTitleAtIndex(int index) const
{
    return titles().value(index);
}

int ActionSheet::cancelButtonIndex() const
{
    return m_cancel.isEmpty() ? -1 : numberOfButtons() - 1;
}

int ActionSheet::firstOtherButtonIndex() const
{
    return m_others.isEmpty() ? -1 : destructiveButtonIndex() + 1;
}

Button* ActionSheet::buttonAtIndex(int index) const
{
    return m_buttons.value(index);
}

void ActionSheet::rebuild()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete m_box->findChild<QLabel*>();
    const QStringList list = titles();
    auto* layout = static_cast<QVBoxLayout*>(m_box->layout());
    if (!m_title.isEmpty()) {
        auto* label = new QLabel(m_title, m_box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setMinimumHeight(ActionSheetButtonHeight);
        QFont font = label->font();
        font.setPixelSize(13);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: #8f8e94;"));
        layout->addWidget(label);
    }
    for (int i = 0; i < list.size(); ++i) {
        const bool cancel = i == cancelButtonIndex();
        auto* button = new Button(cancel ? m_cancelBox : m_box);
        button->setTitle(list[i]);
        button->setTitleColor(i == destructiveButtonIndex() ? QColor(0xff, 0x3b, 0x30) : QColor(0x00, 0x7a, 0xff));
        QFont font = button->font();
        font.setPixelSize(20);
        font.setBold(cancel);
        button->setTitleFont(font);
        button->setFixedHeight(ActionSheetButtonHeight);
        connect(button, &Button::clicked, this, [this, i] { dismissWithClickedButtonIndex(i, true); });
        static_cast<QVBoxLayout*>((cancel ? m_cancelBox : m_box)->layout())->addWidget(button);
        m_buttons << button;
    }
    m_cancelBox->setVisible(!m_cancel.isEmpty());
    if (m_shown)
        placeBoxes();
}

void ActionSheet::showInView(QWidget* view)
{
    if (m_shown || m_done)
        return;
    m_shown = true;
    presentOver(view ? view->window() : nullptr);
}

void ActionSheet::placeBoxes()
{
    const int width = this->width() - 2 * ActionSheetMargin;
    int bottom = height() - ActionSheetMargin;
    if (!m_cancel.isEmpty()) {
        m_cancelBox->setFixedWidth(width);
        m_cancelBox->adjustSize();
        bottom -= m_cancelBox->height();
        m_cancelBox->move(ActionSheetMargin, bottom);
        bottom -= ActionSheetMargin;
    }
    m_box->setFixedWidth(width);
    m_box->adjustSize();
    m_box->move(ActionSheetMargin, bottom - m_box->height());
    m_box->setVisible(m_box->layout()->count() > 0);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated)
{
    Q_UNUSED(animated);
    if (m_done)
        return;
    m_done = true;
    m_shown = false;
    QWidget::hide();
    if (index >= 0 && index < numberOfButtons()) {
        if (ActionSheetDelegate* d = delegate())
            d->actionSheetClickedButtonAtIndex(this, index);
        emit clickedButtonAtIndex(index);
    }
    endPresentation();
}


void ActionSheet::mousePressEvent(QMouseEvent* event)
{
    // A tap beside the buttons is the cancel button's.
    if (!m_box->geometry().contains(event->pos()) && !m_cancelBox->geometry().contains(event->pos()))
        dismissWithClickedButtonIndex(cancelButtonIndex(), true);
    event->accept();
}


} // namespace platform
