/*
 * Gives the station features static access to the user's account, the login page, app items and
 * the share sheet, and keeps no state of its own. Account values are passed on from QNUserAccount
 * at each call, while ending a login works on the shared ZRAppData and announces the change
 * through the notification center, where reloadOnUserChange listens. Page-opening calls hold their
 * page weakly, because their callbacks can run after it has gone. The shareBy overloads all end in
 * openShareSheet, which fills the shared provider before showing it.
 */
#include "features/account/QNUserTool.h"

#include "app/UMSocialProvider.h"
#include "base/GWAppBaseViewController.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/account/ZRLoginViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNUserAccount.h"

#include <QImage>
#include <QPointer>

namespace {
const QString NotLoggedIn = QStringLiteral("您还没登录，请先登录");
}

QString QNUserTool::user_ID()
{
    return QNUserAccount::user_ID();
}

QString QNUserTool::user_name()
{
    return QNUserAccount::user_name();
}

QString QNUserTool::user_url()
{
    return QNUserAccount::user_url();
}

QString QNUserTool::user_tel()
{
    return QNUserAccount::user_tel();
}

QString QNUserTool::password()
{
    return QNUserAccount::password();
}

bool QNUserTool::isLogin()
{
    return QNUserAccount::isLogin();
}

bool QNUserTool::endLoginThatCannotSign()
{
    ZRAppData& data = ZRAppData::shareInstance();
    // Only a login that is active and has an empty password is ended. Otherwise nothing changes
    // and no notification goes out.
    if (!data.isLogin || !QNUserAccount::password().isEmpty())
        return false;
    ZRCollectNewsInfoFile::writeNewsCollectInfoToFile();
    data.logOut();
    // The record can be absent. Where it remains, its automatic login is switched off along with
    // the logout.
    if (data.userInfo)
        data.userInfo->isAutoLogin = false;
    // Posted last, so observers that reload their lists find the logout already carried out.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification);
    return true;
}

// The result tells whether a login page was pushed, not whether anyone logged in; that reaches the
// handler later. When false is returned the handler is never called.
bool QNUserTool::login(platform::ViewController* page, std::function<void(bool loggedIn)> handler)
{
    platform::NavigationController* navigation = page ? page->navigationController() : nullptr;
    if (!navigation)
        return false;
    platform::ViewController* made = ZRAppItemViewControllerConverter::loginViewController();
    auto* loginPage = qobject_cast<ZRLoginViewController*>(made);
    if (!loginPage) {
        // The router hands back a general page, and one of another type has no owner yet, so it is
        // deleted here.
        delete made;
        return false;
    }
    loginPage->setHidesBottomBarWhenPushed(true);
    QPointer<platform::ViewController> opener(page);
    loginPage->setCompletionHandler([opener, handler](const std::optional<ZRUserInfo>& user) {
        // The handler runs before the pop and may itself close pages, so the opener and its
        // navigation controller are checked only afterwards. Without a user the handler hears
        // false and the login page stays on the stack.
        if (handler)
            handler(user.has_value());
        if (user && opener && opener->navigationController())
            opener->navigationController()->popViewControllerAnimated(true);
    });
    navigation->pushViewController(loginPage, true);
    return true;
}

// The router hands the finished page to the callback, which must either push it or delete it. A
// null page means there is nothing to open.
void QNUserTool::openAppItem(GWAppBaseViewController* page, const std::shared_ptr<ZRAppItem>& item)
{
    const QPointer<GWAppBaseViewController> host(page);
    ZRAppItemViewControllerConverter converter;
    converter.convertAppItem(item, [host](platform::ViewController* made) {
        if (!made)
            return;
        // No page is left to push onto, so the new one is deleted instead of leaking.
        if (!host) {
            delete made;
            return;
        }
        // The completion handler is set before the push, so it is in place when the user can first
        // act. Unlike login, this path reports the outcome to nobody and only pops.
        if (auto* login = qobject_cast<ZRLoginViewController*>(made)) { // the edition's login page
            login->setCompletionHandler([host](const std::optional<ZRUserInfo>& user) {
                if (user && host && host->navigationController())
                    host->navigationController()->popViewControllerAnimated(true);
            });
        }
        host->pushViewControllerHidingBottomBar(made);
    });
}

void QNUserTool::askForLogin(platform::ViewController* page, std::function<void()> confirmed)
{
    auto* alert = new platform::AlertView(QStringLiteral("温馨提示"), NotLoggedIn, nullptr, QStringLiteral("取消"));
    const QPointer<platform::ViewController> host(page);
    // An empty confirmed is accepted and the button then does nothing more.
    alert->addButtonWithTitle(QStringLiteral("确定"), [host, confirmed] {
        if (host && confirmed)
            confirmed();
    });
    alert->show();
}

QString QNUserTool::userDesp(const QVariant& failure)
{
    Q_UNUSED(failure);
    return QStringLiteral("网络不给力!");
}

QString QNUserTool::allCommentTitle()
{
    return QStringLiteral("全部评论");
}

QString QNUserTool::listBottomTipByFlag(int flag)
{
    Q_UNUSED(flag);
    return QStringLiteral("已显示全部内容");
}

QString QNUserTool::ownListBottomTip()
{
    return isLogin() ? listBottomTipByFlag(0) : NotLoggedIn;
}

void QNUserTool::reloadOnUserChange(QObject* context, std::function<void()> reload)
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Each of the two notifications gets its own copy of reload, so switching users by logout and
    // login runs it twice. It is called unchecked and must not be empty.
    for (const QString& name : {ZRAppDataUserLoginedNotification, ZRAppDataUserUnloginedNotification})
        center.addObserver(name, context, [reload](const platform::Notification&) { reload(); });
}

QString QNUserTool::shareUrl()
{
    return ZRAppConfig::shareInstance().shareURL();
}

void QNUserTool::shareBy(platform::ViewController* page, const QString& title, const QString& shareText,
                         const QVariant& shareImage, const QString& url, int flag, bool isWebImg)
{
    Q_UNUSED(flag);
    // Only a null title is replaced, while a link counts as absent when null or empty. The sheet
    // shows the fixed icon because shareImage may be just an address.
    openShareSheet(page, title.isNull() ? QStringLiteral("") : title, shareText, shareImage,
                   url.isEmpty() ? shareUrl() : url, isWebImg,
                   GWImageService::imageNamed(QStringLiteral("playericon")));
}

void QNUserTool::shareBy(platform::ViewController* page, const QString& shareText, const QImage& shareImage,
                         const QString& url)
{
    // An empty link is passed on unchanged here, unlike in the overload above, which puts in the
    // default.
    openShareSheet(page, shareText, shareText, QVariant(shareImage), url, false, shareImage);
}

void QNUserTool::shareBy(platform::ViewController* page, const QString& shareText, const QImage& shareImage)
{
    shareBy(page, shareText, shareImage, shareUrl());
}

void QNUserTool::openShareSheet(platform::ViewController* page, const QString& title, const QString& shareText,
                                const QVariant& shareImage, const QString& url, bool isWebImg, const QImage& sheetImage)
{
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    // The provider is shared by all callers, so every share sets all of these values again; one
    // left out could keep what an earlier share had set. The sheet opens last, once the contents
    // and its page are in place.
    provider.configureAllSnsValue(title, shareText, shareImage, url, isWebImg);
    provider.setShareText(shareText);
    provider.setShareImage(sheetImage);
    provider.setViewController(page);
    provider.shareSnsInfo(1);
}
