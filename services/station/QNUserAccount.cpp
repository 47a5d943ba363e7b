/*
 * Answers for the current user out of ZRAppData, falling back to placeholders when nobody is
 * logged in. The getters share one lookup and read the state afresh on each call; password can
 * also draw on a pair kept in memory by setSessionPassword.
 */
#include "services/station/QNUserAccount.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"

namespace {

// The logged-in user's record, or nullptr when nobody is logged in.
const ZRUserInfo* qnUserAccountLoggedIn()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    // Wants both the login flag and a record. The pointer leads into the shared data, so use it at
    // once and do not keep it.
    return data.isLogin && data.userInfo ? &*data.userInfo : nullptr;
}

struct SessionPassword {
    QString mobile;
    QString password;
};

SessionPassword& qnUserAccountSessionPassword()
{
    static SessionPassword session;
    return session;
}

} // namespace

bool QNUserAccount::isLogin()
{
    // Looks at the flag alone, whereas the getters below also need a record.
    return ZRAppData::shareInstance().isLogin;
}

QString QNUserAccount::user_ID()
{
    const ZRUserInfo* user = qnUserAccountLoggedIn();
    return user ? QString::number(user->userId.toLongLong()) : QStringLiteral("－1");
}

QString QNUserAccount::user_name()
{
    const ZRUserInfo* user = qnUserAccountLoggedIn();
    return user ? user->userName : QStringLiteral("取个名字真难");
}

QString QNUserAccount::user_url()
{
    const ZRUserInfo* user = qnUserAccountLoggedIn();
    return user ? user->iconUrl : ZRAppConfig::shareInstance().userPlaceholderAvatarURL();
}

QString QNUserAccount::user_tel()
{
    const ZRUserInfo* user = qnUserAccountLoggedIn();
    return user ? user->mobile : ZRAppConfig::shareInstance().userPlaceholderMobile();
}

QString QNUserAccount::password()
{
    const ZRUserInfo* user = qnUserAccountLoggedIn();
    if (!user)
        return ZRAppConfig::shareInstance().stationPlaceholderPassword();
    const SessionPassword& session = qnUserAccountSessionPassword();
    // The record's own password wins. The session's serves only the mobile it was set for, and the
    // empty test keeps a blank mobile from matching a session never set.
    if (user->password.isEmpty() && !user->mobile.isEmpty() && user->mobile == session.mobile)
        return session.password;
    return user->password;
}

void QNUserAccount::setSessionPassword(const QString& mobile, const QString& password)
{
    // Replaces the whole pair, so only the latest mobile is remembered.
    qnUserAccountSessionPassword() = {mobile, password};
}
