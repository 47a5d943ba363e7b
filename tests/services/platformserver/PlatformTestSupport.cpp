/*
 * Prepares and inspects the client's shared state for the platform server tests. Signing keys go
 * into the process-wide credential store and the user and city into the shared app data, so a test
 * resets both before and after it runs. Outcome collects what the handlers receive, and its wait
 * runs the event loop so that they can be called.
 */
#include "PlatformTestSupport.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/PlatformSignatureVerifier.h"

#include <QJsonDocument>

namespace platformtest {

bool Outcome::waitForEnd(int timeoutMs)
{
    const bool ended = testsupport::waitUntil([this] { return ends() > 0; }, timeoutMs);
    // The result is already fixed above; this extra 100 ms only gives a second handler call time
    // to be counted, and it also runs after a timeout.
    testsupport::runEventLoop(100);
    return ended;
}

void setSigningKeys(const QString& md5Key, const QString& desKey)
{
    ZRAppConfig::shareInstance(); // reads the file (and its keys) first, so these win
    platform::CredentialStore::shared().setSecret(ZRAppConfig::MD5KeySecret, md5Key);
    platform::CredentialStore::shared().setSecret(ZRAppConfig::DESKeySecret, desKey);
}

void resetClientState()
{
    const standin::PlatformSignatureVerifier server = standin::PlatformSignatureVerifier::fromSampleData();
    setSigningKeys(server.md5Key(), server.desKey());
    ZRAppData& data = ZRAppData::shareInstance();
    data.userInfo = ZRUserInfo();
    data.currentCityInfo = ZRCityInfo();
}

QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0));
}

QJsonObject bodyOf(const standin::HttpRequest& request)
{
    // A body that is not a JSON object gives an empty object here, so a test sees missing values
    // and no parse error.
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace platformtest
