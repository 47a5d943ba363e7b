/*
 * Asks for a login on a road page's behalf and posts the collect refresh once a user is logged in.
 */
#include "features/traffic/ZRRoadConditionLoginGate.h"

#include "features/account/QNUserTool.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

void ZRRoadConditionLoginGate::askForLogin(platform::ViewController* host)
{
    // The page may be deleted while the alert is open; the guarded pointer then reads null.
    QPointer<platform::ViewController> page(host);
    QNUserTool::askForLogin(host, [page] { pushLoginPage(page); });
}

void ZRRoadConditionLoginGate::pushLoginPage(platform::ViewController* host)
{
    QNUserTool::login(host, [](bool loggedIn) {
        if (loggedIn)
            platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(RefreshCollectNotification));
    });
}
