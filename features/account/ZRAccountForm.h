#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

namespace platform {
class Button;
class ScrollView;
class TextField;
} // namespace platform

// The form pieces the login, binding and registration pages share: their fields and buttons, the
// column they stand in (the screen width less twice the left offset), and the mobile rule.
class ZRAccountForm {
public:
    static constexpr int LeftOffset = 20;
    // The first row's top in a form's scroll view (fillWithScrollView), whose content the page
    // keeps clear of the bars by itself; a form laid on the page's view starts below the bars.
    static constexpr int FirstRowTop = 20;
    static constexpr int RowHeight = 44;
    static inline const QColor ButtonColor = QColor(249, 112, 112);

    // A mobile number is valid when it is exactly 11 characters long.
    static bool isMobileOfValidLength(const QString& mobile) { return mobile.size() == 11; }
    // The tip for a mobile that may not be sent: "请输入手机号码" when empty, wrongLengthTip
    // when not 11 long; none when it may.
    static std::optional<QString> mobileFailure(const QString& mobile,
                                                const QString& wrongLengthTip = QStringLiteral("请输入正确的电话号码"));
    // A scroll view filling the page's view, for a form taller than the screen.
    static platform::ScrollView* fillWithScrollView(QWidget* pageView);

    // The screen width less twice the left offset.
    static int columnWidth();

    // A field with corner radius 2, its text black whether typed or filled in (the placeholder
    // grey), whose return key gives up the keyboard. A number pad takes digits only.
    static platform::TextField* textField(QWidget* parent, const QString& placeholder, bool secure = false,
                                          bool numberPad = false);
    // A button of the colour with white title and corner radius 3.
    static platform::Button* filledButton(QWidget* parent, const QString& title, const QColor& color = ButtonColor);
    // A field with a button at its right that asks for a code, in one row of the column; the
    // field and the button go to the out parameters.
    static QWidget* fieldWithCodeButton(const QString& placeholder, const QString& buttonTitle, const QColor& color,
                                        bool secure, platform::TextField** field, platform::Button** button);
    // A plain text button: title in the given colour, underlined when asked.
    static platform::Button* textButton(QWidget* parent, const QString& title, const QColor& color, bool underlined);
    static QLabel* hintLabel(QWidget* parent, const QString& text);

    // Places the rows one under the other in the column from top, each keeping its height;
    // returns the bottom of the last.
    static int stack(const QList<QWidget*>& rows, int top, int gap = 12);
};
