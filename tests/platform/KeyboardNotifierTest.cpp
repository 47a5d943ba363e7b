/*
 * Moves focus between text inputs, by code and by clicks, and checks what the shared
 * KeyboardNotifier posts through the default NotificationCenter: will-show when an input takes the
 * focus, will-hide when editing ends, did-change-frame when the height changes while the keyboard
 * is up. The other tests cover the inputs themselves: change notifications, secure entry, layer
 * style and the colours of prompts and text. The notifier is shared between tests, so a height
 * changed here is put back to 216, the value the frame checks count on.
 */
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/ViewColors.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

TEST(KeyboardNotifier, FocusOnTextInputsShowsAndLeavingHidesTheKeyboard)
{
    QWidget window;
    window.resize(Screen::mainScreen().size());
    auto* field = new TextField(&window);
    auto* other = new TextField(&window);
    auto* text = new TextView(&window);
    auto* button = new QPushButton(&window);
    button->setFocusPolicy(Qt::StrongFocus);
    new QVBoxLayout(&window);
    // The casts give the braced list a single element type; with pointers to different classes the
    // loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(other), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(button)})
        window.layout()->addWidget(w);
    window.show();

    QStringList seen;
    QList<QRectF> frames;
    QObject context;
    // One handler serves both names, so seen and frames grow together and keep the order in which
    // shows and hides arrive.
    for (const QString& name : {KeyboardNotifier::WillShowNotification, KeyboardNotifier::WillHideNotification}) {
        NotificationCenter::defaultCenter().addObserver(name, &context, [&](const Notification& n) {
            seen << n.name;
            frames << KeyboardNotifier::keyboardFrameEnd(n);
        });
    }

    // Going straight from one input to the next posts another will-show and no will-hide in
    // between. Only the button, which is no text input, brings the keyboard down, hence show,
    // show, show, hide.
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(other->becomeFirstResponder());
    ASSERT_TRUE(text->becomeFirstResponder());
    EXPECT_EQ(KeyboardNotifier::shared().firstResponder(), text);
    button->setFocus();
    EXPECT_EQ(seen,
              (QStringList{KeyboardNotifier::WillShowNotification, KeyboardNotifier::WillShowNotification,
                           KeyboardNotifier::WillShowNotification, KeyboardNotifier::WillHideNotification}));
    const QSize screen = Screen::mainScreen().size();
    // The keyboard lies along the bottom edge at full width: on a screen 667 high its top would be
    // at 667 - 216 = 451.
    EXPECT_EQ(frames.first(), QRectF(0, screen.height() - 216, screen.width(), 216));
    EXPECT_FALSE(KeyboardNotifier::shared().isKeyboardVisible());

    seen.clear();
    field->becomeFirstResponder();
    // The call is given the window, not the field, and the field inside it still loses its focus.
    KeyboardNotifier::endEditing(&window);
    EXPECT_EQ(seen.last(), KeyboardNotifier::WillHideNotification);
    EXPECT_FALSE(field->hasFocus());

    // A taller keyboard while one is up: a new will-show with the new frame, then did-change-frame
    // with the keyboard's duration and curve.
    QList<QVariantMap> changes;
    NotificationCenter::defaultCenter().addObserver(KeyboardNotifier::DidChangeFrameNotification, &context,
                                                    [&](const Notification& n) { changes << n.userInfo; });
    field->becomeFirstResponder();
    // Coming up at the usual height is a will-show but no frame change.
    EXPECT_TRUE(changes.isEmpty());
    KeyboardNotifier::shared().setKeyboardHeight(253);
    EXPECT_EQ(frames.last().height(), 253);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].value(KeyboardNotifier::FrameEndUserInfoKey).toRectF().height(), 253);
    EXPECT_EQ(changes[0].value(KeyboardNotifier::FrameBeginUserInfoKey).toRectF().height(), 216);
    EXPECT_EQ(changes[0].value(KeyboardNotifier::AnimationDurationUserInfoKey).toDouble(), 0.25);
    EXPECT_EQ(changes[0].value(KeyboardNotifier::AnimationCurveUserInfoKey).toInt(), 7);
    KeyboardNotifier::shared().setKeyboardHeight(253); // unchanged: nothing
    EXPECT_EQ(changes.size(), 1);
    // Returning from 253 to 216 while the keyboard is still up is the second change; the two
    // heights set after it is down add none, so the count ends at 2.
    KeyboardNotifier::shared().setKeyboardHeight(216);
    KeyboardNotifier::endEditing(&window);
    // A keyboard that is down changes no frame that anyone sees.
    KeyboardNotifier::shared().setKeyboardHeight(300);
    KeyboardNotifier::shared().setKeyboardHeight(216);
    EXPECT_EQ(changes.size(), 2);
}

TEST(TextView, EveryTextChangeIsAnnouncedOnce)
{
    TextView view;
    int notified = 0;
    QObject context;
    // The observer names no sender, so the handler itself checks that the change came from this
    // view.
    NotificationCenter::defaultCenter().addObserver(TextView::TextDidChangeNotification, &context,
                                                    [&](const Notification& n) {
                                                        EXPECT_EQ(n.sender(), &view);
                                                        ++notified;
                                                    });
    view.setText(QStringLiteral("你好"));
    EXPECT_EQ(notified, 1);
    view.setText(QStringLiteral("你好")); // unchanged: nothing
    EXPECT_EQ(notified, 1);
    // Clearing counts as a change because the view held text before.
    view.setText({});
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(view.text().isEmpty());
}

TEST(TextField, PlaceholderSecureEntryAndLook)
{
    TextField field;
    field.setPlaceholder(QStringLiteral("请输入手机号"));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("请输入手机号"));
    field.setSecureTextEntry(true);
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    field.setLayerStyle({6, 0.5, QColor("#c4c4c4"), QColor(Qt::white), {}, true});
    EXPECT_TRUE(field.styleSheet().contains("border-radius: 6px"));
    // The style sheet writes colours with the alpha first, so the opaque #c4c4c4 appears as
    // #ffc4c4c4.
    EXPECT_TRUE(field.styleSheet().contains("#ffc4c4c4"));
}

TEST(KeyboardNotifier, AClickWhereTheKeyboardWouldBeReachesTheViewUnderIt)
{
    QWidget window;
    const QSize screen = Screen::mainScreen().size();
    window.resize(screen);
    auto* field = new TextField(&window);
    field->setGeometry(10, 10, 200, 30);
    // All three lie in the bottom 216 points, under the keyboard's frame.
    auto* lower = new TextField(&window);
    // Measured up from the bottom edge, the three centres lie at about 185, 100 and 40, all below
    // 216; the loop asserts this before each click.
    lower->setGeometry(10, screen.height() - 200, 200, 30);
    auto* button = new QPushButton(QStringLiteral("发送"), &window);
    button->setGeometry(10, screen.height() - 120, 100, 40);
    auto* plain = new QPushButton(QStringLiteral("表情"), &window);
    plain->setFocusPolicy(Qt::NoFocus);
    plain->setGeometry(10, screen.height() - 60, 100, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList seen;
    QObject context;
    // Only will-hide is recorded, so an empty list for the lower field means that the keyboard
    // never went down on the way from one input to the other.
    NotificationCenter::defaultCenter().addObserver(KeyboardNotifier::WillHideNotification, &context,
                                                    [&](const Notification&) { seen << QStringLiteral("hide"); });
    // The pointer is captured by value because the loop variable is gone when a click runs the
    // handler; seen is captured by reference so that clicks and hides land in one ordered list.
    for (QPushButton* b : {button, plain})
        QObject::connect(b, &QPushButton::clicked, &context, [&seen, b] { seen << b->text(); });

    const struct {
        QWidget* target;
        QStringList seen; // in order: the click, then the keyboard going down
        QWidget* focus;
    } cases[] = {
        {button, {"发送", "hide"}, button}, // the tap that ends editing acts before the keyboard goes
        {plain, {"表情"}, field}, // a control that takes no focus leaves the editing on
        {lower, {}, lower}, // another input takes the keyboard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target->metaObject()->className());
        // Each round first clicks back into the field, so the keyboard is up whatever the previous
        // case left behind; anything recorded on the way is then cleared.
        testsupport::clickInWindow(field);
        ASSERT_TRUE(KeyboardNotifier::shared().isKeyboardVisible());
        ASSERT_TRUE(KeyboardNotifier::shared().keyboardFrame().contains(c.target->geometry().center()));
        seen.clear();
        testsupport::clickInWindow(c.target);
        EXPECT_EQ(seen, c.seen);
        EXPECT_TRUE(c.focus->hasFocus());
        // With the button focused no text input has the focus, so there must be no first
        // responder; in the other two cases it is the focused field.
        EXPECT_EQ(KeyboardNotifier::shared().firstResponder(), KeyboardNotifier::isTextInput(c.focus) ? c.focus : nullptr);
    }
}

namespace {

// How dark the widget draws its text, at a size that shows it.
int darkestGrey(QWidget* widget)
{
    // Every widget is measured at the same size, so the readings can be held against the same
    // limits.
    widget->resize(240, 40);
    return testsupport::darkestGrey(widget);
}

// Greys run from 0 for black to 255 for white. The gap between the two limits keeps the checks
// apart: a reading of 80 fails both.
constexpr int Black = 60;  // typed text is at most this grey
constexpr int Faint = 100; // placeholders and prompts are at least this light

} // namespace

TEST(TextInputs, PlaceholdersAndPromptsAreDrawnFaintAndTextBlack)
{
    // The border's grey of 221 and the white background are both lighter than either limit, so the
    // darkest pixel has to come from the text.
    const LayerStyle framed{2, 1, QColor(221, 221, 221), QColor(Qt::white), {}, true};
    TextField field;
    field.setLayerStyle(framed);
    field.setPlaceholder(QStringLiteral("请输入手机号码"));
    EXPECT_GE(darkestGrey(&field), Faint) << "the placeholder";
    field.setText(QStringLiteral("13900000001"));
    EXPECT_LE(darkestGrey(&field), Black) << "a number filled in by code looks typed";

    // A text view whose prompt is its text, as the feedback and comment forms keep it.
    TextView view;
    view.setLayerStyle(framed);
    view.setPromptText(QStringLiteral("请输入您的反馈信息"));
    view.setText(view.promptText());
    EXPECT_TRUE(view.isShowingPrompt());
    EXPECT_GE(darkestGrey(&view), Faint) << "the prompt";
    // The view goes from prompt to empty to typed text, and the faint colour must not stick to
    // what follows.
    view.setText(QString());
    view.setText(QStringLiteral("路灯坏了"));
    EXPECT_FALSE(view.isShowingPrompt());
    EXPECT_LE(darkestGrey(&view), Black) << "typed text";
    view.setText(view.promptText());
    // Changing the look while the prompt shows must not bring back the black of typed text.
    view.setLayerStyle({3, 0, {}, QColor(Qt::white), {}, true});
    EXPECT_GE(darkestGrey(&view), Faint) << "the prompt again, whatever the look";

    // The text colour of a page reaches an input's text.
    TextView coloured;
    coloured.setText(QStringLiteral("路灯坏了"));
    // The colour is set after the text, so it has to reach text already there. Its grey is 200;
    // text left black would read 60 or less and fail the limit of 150.
    ViewColors::setTextColor(&coloured, QColor(200, 200, 200));
    EXPECT_GE(darkestGrey(&coloured), 150);
}
