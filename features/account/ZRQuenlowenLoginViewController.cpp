/*
 * Extends the shared login form with two social network buttons and finishes a login for either
 * route. The form goes straight to sendLogin; a network account passes through the network's
 * sign-in and a first-use check, then either logs in with the returned account or opens the
 * binding page, which has this page as its delegate. Both routes record the user in ZRAppData
 * first and then ask for the person information and the points, whose requests take the mobile
 * from that record. Account action numbers make the network steps give way to a later login or
 * logout.
 */
#include "features/account/ZRQuenlowenLoginViewController.h"

#include "base/GWLoadingViewOption.h"
#include "base/ZRAppConfig.h"
#include "features/account/ZRAccountForm.h"
#include "features/account/ZRBindingViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/SocialLoginService.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenLoginViewController)

namespace {

// The current user's mobile, or "unknown" when there is none.
QString quenlowenMobileOrUnknown()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    const QString mobile = data.userInfo ? data.userInfo->mobile : QString();
    return mobile.isEmpty() ? QStringLiteral("unknown") : mobile;
}

} // namespace

ZRQuenlowenLoginViewController::ZRQuenlowenLoginViewController(QObject* parent)
    : ZRLoginViewController(parent)
{
}

void ZRQuenlowenLoginViewController::loadView()
{
    ZRLoginViewController::loadView();
    auto* title = new QLabel(QStringLiteral("使用第三方账号登录"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: rgb(163, 163, 163);"));
    title->resize(ZRAccountForm::columnWidth(), 30);
    auto* networks = new QWidget;
    networks->resize(ZRAccountForm::columnWidth(), ZRAccountForm::RowHeight);
    // Leaves a gap of 12 between two equal buttons. A width of 290 gives 139 each, with the second
    // starting at 151; an odd width of 291 also gives 139, and the spare pixel widens the gap to
    // 13.
    const int half = (networks->width() - 12) / 2;
    m_microblogButton = ZRAccountForm::filledButton(networks, QStringLiteral("微博登录"), QColor(230, 22, 45));
    m_microblogButton->setGeometry(0, 0, half, ZRAccountForm::RowHeight);
    m_qqButton = ZRAccountForm::filledButton(networks, QStringLiteral("QQ登录"), QColor(18, 183, 245));
    m_qqButton->setGeometry(networks->width() - half, 0, half, ZRAccountForm::RowHeight);
    // The title and the buttons are placed 30 below the inherited form, and the returned bottom
    // edge sets how far the page scrolls, so content added lower down must be counted in it.
    const int bottom = ZRAccountForm::stack({title, networks}, formBottom() + 30);
    scrollView()->addSubview(title);
    scrollView()->addSubview(networks);
    scrollView()->setContentSize(QSizeF(platform::Screen::mainScreen().width(), bottom + 20));
    connect(m_microblogButton, &QAbstractButton::clicked, this, [this] { loginWithMicroblog(); });
    connect(m_qqButton, &QAbstractButton::clicked, this, [this] { loginWithQQ(); });
}

void ZRQuenlowenLoginViewController::viewDidLoad()
{
    ZRLoginViewController::viewDidLoad();
    styleForm(QStringLiteral("PersonCenter_CheckBoxNormal"), QStringLiteral("PersonCenter_CheckBoxSelected"));
    const ZRAppData& data = ZRAppData::shareInstance();
    // Stored values fill the fields only when they are not empty, so a missing one leaves its
    // field as the base page set it up.
    if (data.userInfo && !data.userInfo->mobile.isEmpty())
        telephoneNumberTextField()->setText(data.userInfo->mobile);
    if (data.userInfo && !data.userInfo->password.isEmpty())
        passwordTextField()->setText(data.userInfo->password);
    checkBoxButton()->setSelected(data.isRememberPassword);
}

void ZRQuenlowenLoginViewController::login()
{
    // An empty result means there is nothing to send, so the page stops before the loading view
    // appears.
    const std::optional<std::pair<QString, QString>> form = formToSend();
    if (!form)
        return;
    const QString password = form->second;
    GWLoadingViewOption option;
    option.setLoadingText(QStringLiteral("正在登陆..."));
    showLoadingViewInContentWithOption(option);
    // The tick is read when the login is sent; changing the box while the answer is awaited does
    // not alter what this login does with the password.
    const bool remember = checkBoxButton()->isSelected();
    const QPointer<ZRQuenlowenLoginViewController> self(this);
    // The first handler records the user and works through the guarded pointer, so it can run
    // without the page. The next two deal with the page itself: success steps, or the error's tip.
    sendLogin(
        form->first, password,
        [password, remember, self](ZRUserInfo user, quint64) {
            ZRAppData& data = ZRAppData::shareInstance();
            if (remember) {
                // The typed password is put into the answered record when it is to be remembered;
                // otherwise it is blanked there, so the record that gets stored carries none.
                user.password = password;
            } else {
                data.isRememberPassword = false;
                user.password.clear();
            }
            // Must come before the requests below: they read the mobile from the stored user and
            // would send "unknown", or the previous user's mobile, if the record were not yet
            // replaced.
            data.setUserInfo(user);
            askPersonInfoAndPoints(self);
        },
        [this] {
            loginSuccessful();
            removeLoadingView();
        },
        [this](const platform::Error& error) {
            removeLoadingView();
            showTipWithContent(error.description);
        });
}

// Sends two independent requests, so a failure of one does not hold back the other. It is static
// and gets the page as a guarded pointer, because the answers update ZRAppData even after the page
// is gone.
void ZRQuenlowenLoginViewController::askPersonInfoAndPoints(QPointer<ZRQuenlowenLoginViewController> page)
{
    const auto showFailure = [page](const platform::Error& error) {
        if (page)
            page->showTipWithContent(error.description);
    };
    auto info = std::make_shared<ZRGetPersonInfoInterfaceParams>();
    info->mobile = quenlowenMobileOrUnknown();
    ZRCivraSecondTermNetworkEngine::shareInstance().getPerInfoWithParams(
        info,
        [](const GWInterfaceReturnResult& result) {
            ZRAppData& data = ZRAppData::shareInstance();
            // After a logout there may be no record left to complete, and the answer is then
            // dropped without a notification.
            if (!data.userInfo)
                return;
            const ZRUserInfo answer = result.returnObject.value<ZRUserInfo>();
            // Copies four fields and not the whole answer, so that the mobile, the password and
            // the rest of the stored record survive.
            data.userInfo->age = answer.age;
            data.userInfo->gender = answer.gender;
            data.userInfo->invitation_code = answer.invitation_code;
            data.userInfo->spread_code = answer.spread_code;
            platform::NotificationCenter::defaultCenter().post(ZRAppDataGetUserSpreadCodeNotification);
        },
        showFailure);

    auto points = std::make_shared<ZRGetPointsInterfaceParams>();
    points->mobile = quenlowenMobileOrUnknown();
    points->userId = QStringLiteral("0");
    ZRCivraSecondTermNetworkEngine::shareInstance().getPointsWithParams(
        points,
        [page](const GWInterfaceReturnResult& result) {
            ZRAppData& data = ZRAppData::shareInstance();
            if (!data.userInfo)
                return;
            // The answer comes as a ZRUserInfo too, but the score is all that is taken from it.
            data.userInfo->score = result.returnObject.value<ZRUserInfo>().score;
            // Observers get the page as the notification's object while it lives; afterwards the
            // same notification goes out without one.
            if (page)
                platform::NotificationCenter::defaultCenter().post(ZRAppDataGetUserPointsNotification, page.data());
            else
                platform::NotificationCenter::defaultCenter().post(ZRAppDataGetUserPointsNotification);
        },
        showFailure);
}

void ZRQuenlowenLoginViewController::loginSuccessful()
{
    readCollectedNewsAndKeepThemOnBackground();
    postLoginNotification();
    showTipWithContent(QStringLiteral("登录成功"));
    reportUser();
}

void ZRQuenlowenLoginViewController::loginSuperseded()
{
    // Takes down the loading view that login() put up, without a tip.
    removeLoadingView();
}

void ZRQuenlowenLoginViewController::checkBoxButtonTouched()
{
    ZRAppData& data = ZRAppData::shareInstance();
    if (checkBoxButton()->isSelected()) {
        checkBoxButton()->setSelected(false);
        data.isRememberPassword = false;
        if (data.userInfo) {
            // Works on a copy and hands it to setUserInfo, so the change goes through the same
            // call that records a login.
            ZRUserInfo user = *data.userInfo;
            user.password.clear();
            data.setUserInfo(user);
        }
    } else {
        // Ticking stores just the flag. The password itself enters the record at the next
        // successful login(), which holds the text that was typed.
        checkBoxButton()->setSelected(true);
        data.isRememberPassword = true;
    }
}

void ZRQuenlowenLoginViewController::loginWithMicroblog()
{
    socialLogin(platform::SocialLoginService::MicroblogNetwork, QStringLiteral("2"));
}

void ZRQuenlowenLoginViewController::loginWithQQ()
{
    socialLogin(platform::SocialLoginService::QQNetwork, QStringLiteral("1"));
}

void ZRQuenlowenLoginViewController::socialLogin(const QString& network, const QString& landType)
{
    QPointer<ZRQuenlowenLoginViewController> self(this);
    // The number is taken before the network's sign-in opens. If another account action begins
    // while the user is still there, this number is no longer the latest and the answer is
    // ignored.
    const quint64 action = ZRAppData::shareInstance().beginAccountAction();
    platform::SocialLoginService::shared().loginWithNetwork(
        network, view(), [self, landType, action](const platform::SocialLoginService::Response& response) {
            // A failed or cancelled sign-in ends here silently, as does one whose page has gone.
            if (self && response.responseCode == platform::SocialLoginService::SuccessCode
                && ZRAppData::shareInstance().isLatestAccountAction(action))
                self->thirdAccountLoginWithUserId(response.usid, landType);
        });
}

void ZRQuenlowenLoginViewController::thirdAccountLoginWithUserId(const QString& userId, const QString& landType)
{
    auto params = std::make_shared<ZRIsFirstUseThirdPartyLandInterfaceParams>();
    params->landType = landType;
    params->relaKey = userId;
    QPointer<ZRQuenlowenLoginViewController> self(this);
    // Takes a fresh number, which replaces the sign-in's own. If the sign-in held 7 and the check
    // gets 8, a login started meanwhile makes 8 outdated and the answer below is dropped.
    const quint64 action = ZRAppData::shareInstance().beginAccountAction();
    ZRPersonCenterNetworkEngine::shareInstance().isFirstUseThirdPartyLandWithParams(
        params,
        [self, userId, landType, action](const GWInterfaceReturnResult& result) {
            // Another login or a logout came meanwhile: it wins.
            if (!self || !ZRAppData::shareInstance().isLatestAccountAction(action))
                return;
            self->m_thirdUserInfo = result.returnObject.value<ZRThirdPartyAccountLoginUserInfo>();
            // An account used before already has its mobile and password in the answer, so it logs
            // in at once; a first use goes on to the binding page.
            if (!self->m_thirdUserInfo->isFirstLogin()) {
                self->bandingSuccessOperated(*self->m_thirdUserInfo);
                return;
            }
            auto board =
                platform::Storyboard::storyboardWithName(ZRAppConfig::shareInstance().modules().mineStoryBoard());
            // Stays null when the storyboard is not found or the page it gives is of another
            // class.
            auto* binding = board ? qobject_cast<ZRBindingViewController*>(
                                board->instantiateViewControllerWithIdentifier(BindingViewControllerID))
                                  : nullptr;
            platform::NavigationController* navigation = self->navigationController();
            if (!binding || !navigation) {
                // Without a navigation controller the page just created would have no one to take
                // it over, so it is deleted here; deleting null does nothing.
                delete binding;
                return;
            }
            binding->setHidesBottomBarWhenPushed(true);
            // The account and the delegate are set before the push, so that the binding page has
            // both by the time it is shown.
            binding->userIdLandType(userId, landType);
            binding->setDelegate(self.data());
            navigation->pushViewController(binding, true);
        },
        [](const platform::Error&) {});
}

void ZRQuenlowenLoginViewController::bandingSuccessOperated(const ZRThirdPartyAccountLoginUserInfo& account)
{
    // These copies must precede the clearing below: the first-use check passes *m_thirdUserInfo
    // itself, so account can refer to the very object whose password is blanked, and the login
    // would then go out with an empty one.
    const QString mobile = account.username;
    const QString password = account.password;
    // The account's password serves this one login and is held no longer.
    if (m_thirdUserInfo)
        m_thirdUserInfo->password.clear();
    const QPointer<ZRQuenlowenLoginViewController> self(this);
    sendLogin(
        mobile, password,
        [self](ZRUserInfo user, quint64) {
            // The password of a network account is not kept in the stored record, whatever the
            // remember box says.
            user.password.clear();
            ZRAppData::shareInstance().setUserInfo(user);
            askPersonInfoAndPoints(self);
        },
        [this] { loginSuccessful(); }, [](const platform::Error&) {});
}
