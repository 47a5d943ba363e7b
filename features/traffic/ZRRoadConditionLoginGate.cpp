#include "features/traffic/ZRRoadConditionLoginGate.h"

#include "features/account/QNUserTool.h"
#include "platform/AlertView.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

void ZRRoadConditionLoginGate::askForLogin(platform::ViewController* host)
{
    auto* alert = new platform::AlertView(QStringLiteral("温馨提示"), QStringLiteral("您还没登录，请先登录"), nullptr,
                                          QStringLiteral("取消"));
    QPointer<platform::ViewController> page(host);
    alert->addButtonWithTitle(QStringLiteral("确定"), [page] { pushLoginPage(page); });
    alert->show();
}

void ZRRoadConditionLoginGate::pushLoginPage(platform::ViewController* host)
{
    QNUserTool::login(host, [](bool loggedIn) {
        if (loggedIn)
            platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(RefreshCollectNotification));
    });
}
