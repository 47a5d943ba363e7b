/*
 * Lays out a search field with a logo, a clear icon and a button, and passes what the user does to
 * a delegate. The constructor creates the parts and connects their signals, awakeFromNib() gives
 * them their look, and layoutParts() places them at creation and on each resize. Typing, the
 * return key and the clear icon all reach the delegate through textFieldEditingChanged(), while
 * the button has its own path in buttonTouched().
 */
#include "base/VRTSearchTextFieldAndButtonView.h"

#include "base/GWImageService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

namespace VRTSearchTextFieldAndButtonViewLook {

const QString ImageBundle = QStringLiteral("VRTRoadViewImage");

// The field's clear button: a grey disc with a white cross.
QIcon clearIcon()
{
    // The disc is 24 wide with a margin of 4 on each side, and the cross runs from 11 to 21, so
    // both are centred on (16, 16).
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb4, 0xb4, 0xb4));
    painter.drawEllipse(QRectF(4, 4, 24, 24));
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11, 11), QPointF(21, 21));
    painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    return QIcon(pixmap);
}

} // namespace VRTSearchTextFieldAndButtonViewLook

VRTSearchTextFieldAndButtonView::VRTSearchTextFieldAndButtonView(QWidget* parent)
    : QWidget(parent)
{
    // With a fixed vertical policy, a layout takes the height from sizeHint() and doesn't stretch
    // it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Siblings stack in the order they are made, so the background has to come before the field
    // that lies over it.
    m_fieldBackground = new platform::ImageView(this);
    m_searchField = new platform::TextField(this);
    m_searchButton = new platform::Button(this);
    m_searchButton->setTitle(QStringLiteral("搜索"));
    m_searchButton->setTitleColor(Qt::white);
    QFont font = m_searchButton->font();
    font.setPixelSize(16);
    m_searchButton->setTitleFont(font);
    QFont fieldFont = m_searchField->font();
    fieldFont.setPixelSize(15);
    m_searchField->setFont(fieldFont);

    connect(m_searchButton, &QAbstractButton::clicked, this, [this] { buttonTouched(m_searchButton); });
    // textEdited fires for the user's typing but not for setText() or clear(), so changes made by
    // code don't reach the delegate this way.
    connect(m_searchField, &QLineEdit::textEdited, this, [this] { textFieldEditingChanged(m_searchField); });
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(m_searchField); });

    m_clearAction =
        m_searchField->addAction(VRTSearchTextFieldAndButtonViewLook::clearIcon(), QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, [this] { clearTapped(); });
    // textChanged also fires for changes made by code, so the icon follows the content however it
    // was set.
    connect(m_searchField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_clearAction->setVisible(!text.isEmpty()); });

    // This must come before layoutParts(), which looks up the left view created here.
    awakeFromNib();
    layoutParts();
}

void VRTSearchTextFieldAndButtonView::awakeFromNib()
{
    using VRTSearchTextFieldAndButtonViewLook::ImageBundle;
    // The left view: a 35 × 27 view with the 23 × 23 logo at (7, 2).
    auto* leftView = new QWidget(m_searchField);
    // layoutParts() finds the view by this name; changing it in one place alone would leave the
    // logo uncentred.
    leftView->setObjectName(QStringLiteral("leftView"));
    leftView->resize(35, 27);
    auto* logo = new platform::ImageView(
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_search_logo"), ImageBundle), leftView);
    logo->setGeometry(7, 2, 23, 23);
    // The margin equals the left view's width, so typed text starts to the right of the logo.
    m_searchField->setTextMargins(35, 0, 0, 0);

    m_searchButton->setBackgroundColor(QColor(0xD9, 0x60, 0x60));
    platform::ViewColors::setBackgroundColor(this, QColor(0xEE, 0xEE, 0xEE));
    m_fieldBackground->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_search_inputBackground"), ImageBundle));
    m_fieldBackground->setImageCaps(QMargins(6, 6, 6, 6));
    // The field has no border or fill of its own, which lets the background picture beneath it
    // show.
    platform::LayerStyle look;
    look.bordered = false;
    look.backgroundColor = Qt::transparent;
    m_searchField->setLayerStyle(look);
}

void VRTSearchTextFieldAndButtonView::layoutParts()
{
    const int w = width();
    const int buttonWidth = 64;
    // At width 375 the field is 375 - 10 - 8 - 64 - 10 = 283 wide and ends at 293; after a gap of
    // 8 the button runs from 301 to 365, leaving 10 at the right. Below a width of 92 the field's
    // width is held at 0.
    const QRect field(10, 10, std::max(0, w - 10 - 8 - buttonWidth - 10), 36);
    m_fieldBackground->setGeometry(field);
    m_searchField->setGeometry(field);
    if (auto* leftView = m_searchField->findChild<QWidget*>(QStringLiteral("leftView")))
        leftView->move(0, (field.height() - leftView->height()) / 2);
    m_searchButton->setGeometry(w - 10 - buttonWidth, 10, buttonWidth, 36);
}

void VRTSearchTextFieldAndButtonView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

QSize VRTSearchTextFieldAndButtonView::sizeHint() const
{
    return QSize(-1, Height);
}

void VRTSearchTextFieldAndButtonView::buttonTouched(QWidget* sender)
{
    // Focus leaves the field before the delegate is told of the tap.
    m_searchField->resignFirstResponder();
    if (VRTSearchTextFieldAndButtonDelegate* d = delegate())
        d->searchButtonTouched(sender, m_searchField->text());
    // The delegate hears of one tap twice, first with the sender and text, then without arguments.
    // It is read again because the first call may have changed or removed it.
    if (VRTSearchTextFieldAndButtonDelegate* d = delegate()) {
        m_searchField->resignFirstResponder();
        d->searchButtonTouched();
    }
}

void VRTSearchTextFieldAndButtonView::textFieldEditingChanged(platform::TextField* textField)
{
    if (VRTSearchTextFieldAndButtonDelegate* d = delegate())
        d->searchTextFieldEditingChanged(textField);
}

// The return key is reported as an edit even when the text hasn't changed since the last one.
bool VRTSearchTextFieldAndButtonView::textFieldShouldReturn(platform::TextField* textField)
{
    textField->resignFirstResponder();
    textFieldEditingChanged(textField);
    return true;
}

bool VRTSearchTextFieldAndButtonView::textFieldShouldClear(platform::TextField* textField)
{
    textFieldEditingChanged(textField);
    return true;
}

// The delegate is called twice: first from textFieldShouldClear() while the old text is still
// there, then with the field empty. The second call has to be made by hand because clear() doesn't
// emit textEdited.
void VRTSearchTextFieldAndButtonView::clearTapped()
{
    if (!textFieldShouldClear(m_searchField))
        return;
    m_searchField->clear();
    // Emptying the field is an edit of its own.
    textFieldEditingChanged(m_searchField);
}

void VRTSearchTextFieldAndButtonView::mousePressEvent(QMouseEvent* event)
{
    // A press on the view's own area, outside the field and the button, ends the editing.
    m_searchField->resignFirstResponder();
    QWidget::mousePressEvent(event);
}
