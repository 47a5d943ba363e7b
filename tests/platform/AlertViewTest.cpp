#include "platform/AlertView.h"
#include "platform/AlertViewDelegate.h"
#include "platform/Button.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QPointer>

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
    EXPECT_EQ(alert->addButtonWithTitle(QStringLiteral("稍后")), 2);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->show();
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(testsupport::labelTexts(alert).contains(QStringLiteral("是否查看？")));

    alert->buttonAtIndex(1)->click();
    EXPECT_EQ(delegate.clicked, QList<int>{1});
    testsupport::processEvents();
    EXPECT_TRUE(alert.isNull());
}

TEST(AlertView, DismissOutOfRangeOnlyDismisses)
{
    QPointer<AlertView> alert = new AlertView(QStringLiteral("提示"), {}, nullptr, {}, {QStringLiteral("确定")});
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    int clicked = -1;
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, [&](int i) { clicked = i; });
    alert->dismissWithClickedButtonIndex(7);
    EXPECT_EQ(clicked, -1);
    testsupport::processEvents();
    EXPECT_TRUE(alert.isNull());
}
