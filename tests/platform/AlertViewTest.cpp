/*
 * Shows alerts and checks the numbering of their buttons, what a press reports, how long texts are
 * laid out, and where the keyboard goes meanwhile. An alert tells of a press through its delegate,
 * its signal or an action stored for the button. It closes at once but is deleted only when events
 * are processed, so the tests hold it in a QPointer and run the events before they expect null.
 */
#include "platform/AlertView.h"
#include "platform/AlertViewDelegate.h"
#include "platform/Button.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace platform;

TEST(AlertView, ButtonsReportTheirIndexAndTheAlertGoes)
{
    Window window;
    window.makeKeyAndVisible();
    struct Delegate : AlertViewDelegate {
        QList<int> clicked;
        void alertViewClickedButtonAtIndex(AlertView*, int index) override { clicked << index; }
    } delegate;
    QPointer<AlertView> alert = new AlertView(QStringLiteral("新消息"), QStringLiteral("是否查看？"), &delegate,
                                              QStringLiteral("取消"), {QStringLiteral("查看")});
    // Cancel is 0 here, unlike in an action sheet, where it comes last; 查看 is 1 and the added
    // button 2.
    EXPECT_EQ(alert->addButtonWithTitle(QStringLiteral("稍后")), 2);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->show();
    // show() is given no parent: the alert finds the key window itself, which is why the window
    // was made key first.
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(testsupport::labelTexts(alert).contains(QStringLiteral("是否查看？")));

    alert->buttonAtIndex(1)->click();
    EXPECT_EQ(delegate.clicked, QList<int>{1});
    testsupport::processEvents();
    EXPECT_TRUE(alert.isNull());
}

TEST(AlertView, LongTextsWrapWithEveryLineShown)
{
    Window window;
    window.makeKeyAndVisible();
    QPointer<AlertView> alert =
        new AlertView(QStringLiteral("“无线栖川”想访问您的通讯录，以便您把应用分享给通讯录里的好友"),
                      QStringLiteral("通讯录只用于选择分享的好友，不会上传，也不会用于其他用途。"), nullptr,
                      QStringLiteral("不允许"), {QStringLiteral("好")});
    alert->show();
    testsupport::processEvents();
    int wrapped = 0;
    for (QLabel* label : alert->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap())
            continue;
        ++wrapped;
        // heightForWidth() is the height the wrapped text needs at the label's present width; a
        // smaller label would cut off its last line.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        // Makes sure that the text really takes more than one line at this width, as the check
        // above would prove little for a short text.
        EXPECT_GT(label->heightForWidth(label->width()), QFontMetrics(label->font()).height()) << "two lines at least";
    }
    // The title and the message, both of which must wrap.
    EXPECT_EQ(wrapped, 2);
    alert->dismissWithClickedButtonIndex(0);
}

TEST(AlertView, DismissOutOfRangeOnlyDismisses)
{
    // With an empty cancel title there is no cancel button, so its index is -1 and 确定 is button 0.
    QPointer<AlertView> alert = new AlertView(QStringLiteral("提示"), {}, nullptr, {}, {QStringLiteral("确定")});
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    int clicked = -1;
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, [&](int i) { clicked = i; });
    // Only index 0 exists. With 7 no click is signalled, so clicked keeps its -1, yet the alert
    // still goes, even though it was never shown.
    alert->dismissWithClickedButtonIndex(7);
    EXPECT_EQ(clicked, -1);
    testsupport::processEvents();
    EXPECT_TRUE(alert.isNull());
}

TEST(AlertView, EachButtonRunsItsOwnActionOnceAndTheAlertLetsGoOfThem)
{
    // Counts the copies of the actions: the test's own pointer and the two lambdas that capture it
    // make 3, and the count is back to 1 when the alert has dropped both.
    auto held = std::make_shared<int>(0);
    QList<QString> ran;
    QPointer<AlertView> alert = new AlertView(QStringLiteral("登录提示"), {}, nullptr, QStringLiteral("否"), {});
    alert->setActionForButtonAtIndex(0, [&ran, held] { ran << QStringLiteral("否"); });
    EXPECT_EQ(alert->addButtonWithTitle(QStringLiteral("是"), [&ran, held] { ran << QStringLiteral("是"); }), 1);
    // There is no button 5, so this action must never run.
    alert->setActionForButtonAtIndex(5, [&ran] { ran << QStringLiteral("none"); });
    EXPECT_EQ(held.use_count(), 3);
    alert->show();

    alert->buttonAtIndex(1)->click();
    // The alert still exists here, as no events have run since the click. This second dismissal
    // must not run the action of button 0.
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(ran, QList<QString>{QStringLiteral("是")});
    EXPECT_EQ(held.use_count(), 1) << "the actions go with the press";
    testsupport::processEvents();
    EXPECT_TRUE(alert.isNull());
}

// A control that asks with an alert (as an action that needs a login does): keys pressed while
// the alert is up must not reach it, or a second identical alert comes over the first, and each
// "确定" then opens a page of its own. Space and Enter go to the focus; the focus comes back
// when the alert goes.
TEST(AlertView, KeysDoNotReachTheControlBeneathAndTheFocusComesBack)
{
    Window window;
    window.makeKeyAndVisible();
    // A widget has the keyboard focus only in the active window, and the wait for hasFocus() below
    // depends on that.
    window.activateWindow();
    auto* ask = new Button(&window);
    ask->setTitle(QStringLiteral("拥堵"));
    ask->setGeometry(10, 100, 80, 40);
    ask->show();
    QList<QPointer<AlertView>> alerts;
    QObject::connect(ask, &Button::clicked, [&] {
        auto* alert = new AlertView(QStringLiteral("温馨提示"), QStringLiteral("您还没登录，请先登录"), nullptr,
                                    QStringLiteral("取消"), {QStringLiteral("确定")});
        alert->show();
        alerts << alert;
    });
    ask->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ask->hasFocus(); }));
    QTest::keyClick(ask, Qt::Key_Space);
    ASSERT_EQ(alerts.size(), 1);

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Read anew for each key, because keys go to the widget that has the focus at that moment,
        // whichever the alert has given it to.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, key);
    }
    EXPECT_EQ(alerts.size(), 1) << "no second alert";
    EXPECT_FALSE(ask->hasFocus());

    alerts.first()->buttonAtIndex(0)->click();
    // The focus is back as soon as the press returns, before the alert is deleted.
    EXPECT_TRUE(ask->hasFocus());
    testsupport::processEvents();
    EXPECT_TRUE(alerts.first().isNull());
}
