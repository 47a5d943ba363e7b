/*
 * Recognises command requests among a web view's addresses and passes each to the command with the
 * same number, provided the asking document's origin is on the configured list. A request is
 * matched by its marker, decoded into JSON arguments, checked by origin and then dispatched.
 * Commands send their own answers, while refusals and unknown numbers are answered here. The
 * command list is built on first use, and its commands are children of the manager. The functions
 * at the end deal with plain web and RTSP addresses.
 */
#include "features/web-news/AbilityOpenManager.h"

#include "base/ConfigValue.h"
#include "base/GWAppBaseViewController.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/web-news/AbilityOpenAlertViewCommand.h"
#include "features/web-news/WebLogging.h"
#include "platform/AlertView.h"
#include "platform/ExternalURLOpener.h"
#include "platform/WebView.h"
#include "services/platformserver/ZRAppData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace {

const QString AbilityMarker = QStringLiteral("api:");
const QString AbilityFailureDesc = QStringLiteral("用户未登录");

// The same text goes out for a refused origin, an unknown number, a missing user and a missing
// city, so the page cannot tell these cases apart by "desc".
QString abilityFailurePair()
{
    return AbilityOpenCommand::resultPairs({{QStringLiteral("desc"), AbilityFailureDesc}});
}

} // namespace

AbilityOpenManager::AbilityOpenManager(platform::WebView* webView, platform::ViewController* viewController,
                                       QObject* parent)
    : QObject(parent)
    , m_webView(webView)
    , m_viewController(viewController)
{
}

bool AbilityOpenManager::handleURLRequest(const QUrl& request)
{
    return handleAbilityOpenRequest(request);
}

bool AbilityOpenManager::isAbilityOpenRequest(const QUrl& request)
{
    // The marker counts anywhere in the address, not just at its start, and in any letter case.
    return request.toString(QUrl::FullyEncoded).contains(AbilityMarker, Qt::CaseInsensitive);
}

std::optional<QVariantMap> AbilityOpenManager::requestArgumentsFromRequest(const QUrl& request)
{
    // The fully encoded address is plain ASCII, so toLatin1 loses nothing; undoing the percent
    // encoding then gives the raw UTF-8 bytes.
    const QByteArray bytes = QByteArray::fromPercentEncoding(request.toString(QUrl::FullyEncoded).toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // One invalid UTF-8 sequence rejects the whole request, so no replacement characters get into
    // the arguments.
    if (decoder.hasError())
        return std::nullopt;
    // The marker is searched for again because decoding shifts positions. All that follows its
    // first occurrence is taken as JSON: api:{"func_id":4} leaves {"func_id":4}.
    const qsizetype marker = text.indexOf(AbilityMarker, 0, Qt::CaseInsensitive);
    if (marker < 0)
        return std::nullopt;
    const QString json = text.mid(marker + AbilityMarker.size());
    if (json.isEmpty())
        return std::nullopt;
    // Broken JSON, or text after the object, gives a null document, for which isObject() is false;
    // an array at the top level is turned down by the same test.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

bool AbilityOpenManager::isTrustedOrigin(const platform::WebOrigin& origin)
{
    // An opaque origin, such as that of a sandboxed frame, is turned down before the configured
    // list is looked at.
    return !origin.isOpaque() && ZRAppConfig::shareInstance().webBridgeOrigins().contains(origin);
}

bool AbilityOpenManager::handleAbilityOpenRequest(const QUrl& request)
{
    // False leaves the request to the caller. From here on each path returns true, since the
    // request was meant for the bridge even when it fails.
    if (!isAbilityOpenRequest(request))
        return false;
    // Unreadable arguments become an empty map, so such a request still goes through the origin
    // check and the lookup and is not dropped silently.
    const QVariantMap arguments = requestArgumentsFromRequest(request).value_or(QVariantMap());
    const int functionID = ConfigValue::intValue(arguments.value(QStringLiteral("func_id")));
    // The origin is taken now because the web view may show another document by the time a command
    // answers.
    const platform::WebOrigin origin = m_webView ? m_webView->requestOrigin() : platform::WebOrigin();
    // This check must stay ahead of the loop: a refused request then neither runs a command nor
    // replaces the origin stored in one.
    if (!isTrustedOrigin(origin)) {
        qCInfo(lcWeb) << "bridge request" << functionID << "refused: the asking document is not of the bridge's origins";
        AbilityOpenCommand::sendAnswer(m_webView, origin, functionID, false, abilityFailurePair());
        return true;
    }
    for (AbilityOpenCommand* command : abilityOpenCommands()) {
        // The first command with the number wins; a later one with the same number is not reached.
        if (command->functionID() == functionID) {
            // The origin is set before the run because a command may answer inside
            // executeWithArguments and would otherwise use the origin of an earlier request.
            command->setRequestOrigin(origin);
            command->executeWithArguments(arguments);
            return true;
        }
    }
    AbilityOpenCommand::sendAnswer(m_webView, origin, functionID, false, abilityFailurePair());
    return true;
}

QList<AbilityOpenCommand*> AbilityOpenManager::abilityOpenCommands()
{
    if (!m_commandsMade) {
        // The flag is set before the commands are made, so a call during initialisation would get
        // the list as it stands instead of building it twice.
        m_commandsMade = true;
        initializeAbilityOpenCommands();
    }
    return m_abilityOpenCommands;
}

void AbilityOpenManager::addAbilityOpenCommandWithFunctionID(int functionID,
                                                             AbilityOpenBlockCommand::ExecuteBlock executeBlock)
{
    // Adding a block does not build the list. A block added before the first use therefore comes
    // ahead of the built-in commands and wins over one with the same number, while a block added
    // later stands behind them.
    m_abilityOpenCommands.append(new AbilityOpenBlockCommand(functionID, m_webView, std::move(executeBlock), this));
}

void AbilityOpenManager::initializeAbilityOpenCommands()
{
    using Pairs = AbilityOpenCommand::ResultPairs;
    // The blocks capture this weak copy and not the manager, so they find null once the page is
    // gone.
    const QPointer<platform::ViewController> page = m_viewController;

    // User information.
    addAbilityOpenCommandWithFunctionID(2, [](AbilityOpenCommand* command, const QVariantMap&) {
        const ZRAppData& data = ZRAppData::shareInstance();
        // userInfo is dereferenced below, so the login flag alone is not enough.
        if (!data.isLogin || !data.userInfo) {
            command->executeJavascriptInWebViewIsSuccess(false, abilityFailurePair());
            return;
        }
        const ZRUserInfo& user = *data.userInfo;
        // toLongLong gives 0 for an id that is not a number, so "user_id" is then "0"; an id
        // written as 007 is sent as "7".
        command->executeJavascriptInWebViewIsSuccess(
            true,
            AbilityOpenCommand::resultPairs(
                Pairs{{QStringLiteral("username"), user.userName},
                      {QStringLiteral("phone"), user.mobile},
                      {QStringLiteral("city"), data.currentCityInfo.cityCode},
                      {QStringLiteral("user_head"), user.iconUrl},
                      {QStringLiteral("user_id"), QString::number(user.userId.toLongLong())}}));
    });
    // Message box.
    addAbilityOpenCommandWithFunctionID(4, [](AbilityOpenCommand* command, const QVariantMap& arguments) {
        // The alert has no delegate, and success is answered right after it is shown, without
        // waiting for the tap; command 27 is the one that waits.
        auto* alert = new platform::AlertView(arguments.value(QStringLiteral("title")).toString(),
                                              arguments.value(QStringLiteral("info")).toString(), nullptr,
                                              QStringLiteral("确定"));
        alert->show();
        command->executeJavascriptInWebViewIsSuccess(true);
    });
    // Ensure login: the login page answers when it hands back a user (or none).
    addAbilityOpenCommandWithFunctionID(13, [page](AbilityOpenCommand* command, const QVariantMap&) {
        // A user who is already logged in gets the answer at once, without a login page.
        if (ZRAppData::shareInstance().isLogin) {
            command->executeJavascriptInWebViewIsSuccess(true);
            return;
        }
        // The login may end after the command has been destroyed, so the callback holds it weakly.
        const QPointer<AbilityOpenCommand> weakCommand(command);
        // The flag is on the heap because copies of the callback must share it; a bool captured by
        // value would be separate in each copy. The first result sets it, and later ones send no
        // second answer.
        auto answered = std::make_shared<bool>(false);
        const bool shown = QNUserTool::login(page, [weakCommand, answered](bool loggedIn) {
            if (!weakCommand || *answered)
                return;
            *answered = true;
            weakCommand->executeJavascriptInWebViewIsSuccess(loggedIn);
        });
        if (!shown)
            command->executeJavascriptInWebViewIsSuccess(false);
    });
    // Device identity.
    addAbilityOpenCommandWithFunctionID(19, [](AbilityOpenCommand* command, const QVariantMap&) {
        command->executeJavascriptInWebViewIsSuccess(
            true, AbilityOpenCommand::resultPairs({{QStringLiteral("imsi"), ZRAppConfig::shareInstance().IMSI()}}));
    });
    // Client.
    addAbilityOpenCommandWithFunctionID(20, [](AbilityOpenCommand* command, const QVariantMap&) {
        // "os" is a fixed text, while the version code is read from the configuration at each
        // request.
        command->executeJavascriptInWebViewIsSuccess(
            true,
            AbilityOpenCommand::resultPairs(
                Pairs{{QStringLiteral("os"), QStringLiteral("ios")},
                      {QStringLiteral("version_code"), ZRAppConfig::shareInstance().versionCode()}}));
    });
    // Current city.
    addAbilityOpenCommandWithFunctionID(25, [](AbilityOpenCommand* command, const QVariantMap&) {
        const ZRCityInfo& city = ZRAppData::shareInstance().currentCityInfo;
        // Both parts are needed: a city code without a name counts as no city and answers failure.
        if (city.cityCode.isEmpty() || city.cityName.isEmpty()) {
            command->executeJavascriptInWebViewIsSuccess(false, abilityFailurePair());
            return;
        }
        command->executeJavascriptInWebViewIsSuccess(
            true,
            AbilityOpenCommand::resultPairs(
                Pairs{{QStringLiteral("city_code"), city.cityCode}, {QStringLiteral("city_name"), city.cityName}}));
    });
    // Confirm.
    auto* confirm = new AbilityOpenAlertViewCommand(27, m_webView, this);
    // The confirm command has a class of its own, not a block, because it must be the alert's
    // delegate to learn which button was tapped.
    confirm->setViewController(m_viewController);
    m_abilityOpenCommands.append(confirm);
    // Tip.
    addAbilityOpenCommandWithFunctionID(28, [page](AbilityOpenCommand* command, const QVariantMap& arguments) {
        // The cast gives null for a page that is gone or of another class; the tip is then left
        // out, but the page still gets success.
        if (auto* basePage = qobject_cast<GWAppBaseViewController*>(page.data()))
            basePage->showTipWithContent(arguments.value(QStringLiteral("info")).toString());
        command->executeJavascriptInWebViewIsSuccess(true);
    });
    // Reserved: no work, no answer.
    addAbilityOpenCommandWithFunctionID(30, [](AbilityOpenCommand*, const QVariantMap&) {});
}

bool AbilityOpenManager::isNativelySupportRequest(const QUrl& request)
{
    const QString scheme = request.scheme().toLower();
    // A relative address has an empty scheme and a mailto: address a different one, so neither
    // passes.
    return request.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void AbilityOpenManager::handleNativeRequest(const QUrl& request)
{
    // Addresses with other schemes are ignored without a message.
    if (isNativelySupportRequest(request))
        platform::ExternalURLOpener::openURL(request, QStringLiteral("本机无法打开该网页"));
}

bool AbilityOpenManager::isRTSPRequest(const QUrl& request)
{
    // This searches the whole address, so an http address that carries an unencoded rtsp: in its
    // query matches too.
    return request.toString(QUrl::FullyEncoded).contains(QStringLiteral("rtsp:"), Qt::CaseInsensitive);
}

void AbilityOpenManager::handleRTSPRequest(const QUrl& request)
{
    isRTSPRequest(request);
}
