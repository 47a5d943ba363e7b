/*
 * Runs a loopback station for the life of one fixture object. The constructor starts the server,
 * writes its host and the signing settings to the shared credential store, and gives QNHttpTool
 * the server's port plus a fixed clock and nonce. The destructor sets those tool overrides back to
 * zero or empty. The login lives in the shared ZRAppData, so it is cleared at both ends, and two
 * fixtures alive at once would overwrite one another's settings.
 */
#include "tests/services/station/support/StationTestSupport.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNHttpTool.h"
#include "tools/standin/CommunityApiStandIn.h"

namespace stationtest {

StationFixture::StationFixture()
{
    // Listening comes first because the host and port handed out below are read from this server.
    server.listen();
    keys.secret = QStringLiteral("0a46fc85654be9ab03e7805a8788162e");
    keys.captcha = QStringLiteral("2468");
    keys.passwords.insert(QStringLiteral("－1"), QStringLiteral("135790"));
    platform::CredentialStore& store = platform::CredentialStore::shared();
    store.setSecret(ZRAppConfig::StationHostSecret, server.host());
    store.setSecret(ZRAppConfig::StationSignSecretSecret, keys.secret);
    store.setSecret(ZRAppConfig::StationCaptchaSecret, keys.captcha);
    store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, keys.passwords.value(QStringLiteral("－1")));
    QNHttpTool::setStationPort(server.port());
    QNHttpTool::setClock([] { return TimeStamp; });
    QNHttpTool::setNonceGenerator([] { return Nonce; });
    logOut();
}

StationFixture::~StationFixture()
{
    QNHttpTool::setStationPort(0);
    QNHttpTool::setClock({});
    QNHttpTool::setNonceGenerator({});
    // The constructor sets no timeout; this undoes one that a test may have set itself.
    QNHttpTool::setTimeoutInterval(0);
    logOut();
}

void StationFixture::installStandIn()
{
    standin::CommunityApiStandIn::install(server, *standin::StationApiStandIn::install(server, keys));
}

void StationFixture::logIn(qint64 userId, const QString& password)
{
    ZRAppData& data = ZRAppData::shareInstance();
    ZRUserInfo user;
    user.userId = userId;
    user.password = password;
    data.userInfo = user;
    data.isLogin = true;
}

void StationFixture::logOut()
{
    ZRAppData& data = ZRAppData::shareInstance();
    data.userInfo = ZRUserInfo();
    data.isLogin = false;
}

} // namespace stationtest
