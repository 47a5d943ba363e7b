#include "features/traffic/ZRRoadConditionLoginGate.h"

#include "features/account/ZRLoginViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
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
    platform::NavigationController* navigation = host ? host->navigationController() : nullptr;
    if (!navigation)
        return;
    platform::ViewController* made = ZRAppItemViewControllerConverter::loginViewController();
    if (!made)
        return;
    made->setHidesBottomBarWhenPushed(true);
    if (auto* login = qobject_cast<ZRLoginViewController*>(made)) {
        QPointer<platform::ViewController> page(host);
        login->setCompletionHandler([page](const std::optional<ZRUserInfo>& user) {
            if (!user)
                return;
            platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(RefreshCollectNotification));
            if (page && page->navigationController())
                page->navigationController()->popViewControllerAnimated(true);
        });
    }
    navigation->pushViewController(made, true);
}
