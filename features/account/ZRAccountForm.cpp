/*
 * Builds the pieces the account pages are put together from: full-width rows are created at the
 * column's width without a position, and stack then places them from top to bottom. Nothing is
 * remembered between calls; each piece goes back to the page, which connects it and holds the
 * pointer. Widths are read from the screen at the moment of the call, so rows already built do not
 * follow a later change of width.
 */
#include "features/account/ZRAccountForm.h"

#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"

#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

std::optional<QString> ZRAccountForm::mobileFailure(const QString& mobile, const QString& wrongLengthTip)
{
    // Tested before the length, because an empty number would fail that test too and get the wrong
    // tip. "1234567" gets wrongLengthTip; any 11 characters pass, as only the length counts here.
    if (mobile.isEmpty())
        return QStringLiteral("请输入手机号码");
    if (!isMobileOfValidLength(mobile))
        return wrongLengthTip;
    return std::nullopt;
}

platform::ScrollView* ZRAccountForm::fillWithScrollView(QWidget* pageView)
{
    auto* layout = new QVBoxLayout(pageView);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new platform::ScrollView(pageView);
    scroll->setAlwaysBounceVertical(true);
    layout->addWidget(scroll);
    return scroll;
}

int ZRAccountForm::columnWidth()
{
    // On a screen 375 wide this gives 375 - 2 * 20 = 335.
    return platform::Screen::mainScreen().width() - 2 * LeftOffset;
}

platform::TextField* ZRAccountForm::textField(QWidget* parent, const QString& placeholder, bool secure, bool numberPad)
{
    auto* field = new platform::TextField(parent);
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(secure);
    field->resize(columnWidth(), RowHeight);
    platform::LayerStyle style;
    style.cornerRadius = 2;
    style.borderWidth = 1;
    style.borderColor = QColor(221, 221, 221);
    style.backgroundColor = Qt::white;
    field->setLayerStyle(style);
    if (numberPad) {
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        // The hint above only proposes a keyboard, while the validator refuses other characters
        // typed or pasted. The pattern also matches empty text, so the field can be cleared. The
        // field owns the validator.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    }
    // The field is sender and context at once, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(field, &QLineEdit::returnPressed, field, [field] { field->resignFirstResponder(); });
    return field;
}

platform::Button* ZRAccountForm::filledButton(QWidget* parent, const QString& title, const QColor& color)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(color);
    button->setCornerRadius(3);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setTitleFont(font);
    button->resize(columnWidth(), RowHeight);
    return button;
}

QWidget* ZRAccountForm::fieldWithCodeButton(const QString& placeholder, const QString& buttonTitle, const QColor& color,
                                            bool secure, platform::TextField** field, platform::Button** button)
{
    constexpr int buttonWidth = 120;
    // The row has no parent yet: the caller must put it into a view, which then owns it together
    // with the field and button inside. In a column of 335 the field gets 335 - 120 - 10 = 205 and
    // the button starts at 215.
    auto* row = new QWidget;
    row->resize(columnWidth(), RowHeight);
    *field = textField(row, placeholder, secure);
    (*field)->resize(row->width() - buttonWidth - 10, RowHeight);
    *button = filledButton(row, buttonTitle, color);
    (*button)->setGeometry(row->width() - buttonWidth, 0, buttonWidth, RowHeight);
    // Replaces the 17 pixel font that filledButton has set, as this button is only 120 wide.
    QFont font = (*button)->font();
    font.setPixelSize(14);
    (*button)->setTitleFont(font);
    return row;
}

platform::Button* ZRAccountForm::textButton(QWidget* parent, const QString& title, const QColor& color, bool underlined)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleColor(color);
    QFont font = button->font();
    font.setPixelSize(14);
    font.setUnderline(underlined);
    button->setTitleFont(font);
    // The width comes from the title, so title and font must be set before this.
    button->resize(button->sizeHint().width() + 8, 30);
    return button;
}

QLabel* ZRAccountForm::hintLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(120, 120, 120);"));
    label->setWordWrap(true);
    label->resize(columnWidth(), 30);
    return label;
}

int ZRAccountForm::stack(const QList<QWidget*>& rows, int top, int gap)
{
    // Positions are relative to each row's parent, so the rows must share one or be added to the
    // same view later. Null rows take no space and no gap.
    int y = top;
    for (QWidget* row : rows) {
        if (!row)
            continue;
        row->move(LeftOffset, y);
        y += row->height() + gap;
    }
    // Takes back the gap added after the last row. From top 20 with three rows of 44 and gap 12,
    // the tops are 20, 76 and 132, y ends at 188 and 176 is returned.
    return y - gap;
}
