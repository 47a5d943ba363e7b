/*
 * Carries a native command's result back to the page as script, and makes the command objects. An
 * answer starts in executeJavascriptInWebViewIsSuccess, which picks and checks the origin, and
 * goes on to sendAnswer, which has answerScript build the text. Escaping is done in two layers:
 * resultPairs escapes each key and value as JSON, then answerScript escapes the finished JSON for
 * a script string. The functions at the end share one template and differ in the class they make
 * and in whether they take a page.
 */
#include "features/web-news/AbilityOpenCommand.h"

#include "features/web-news/AbilityOpenAddressBookCommand.h"
#include "features/web-news/AbilityOpenContactCommand.h"
#include "features/web-news/AbilityOpenEncryptionAccountCommand.h"
#include "features/web-news/AbilityOpenFunctionCallCommand.h"
#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/AbilityOpenPositioningCurrentCityCommand.h"
#include "features/web-news/AbilityOpenPositioningLatAndLongCommand.h"
#include "features/web-news/AbilityOpenSaveScreenCommand.h"
#include "features/web-news/AbilityOpenSendShortMessageCommand.h"
#include "features/web-news/AbilityOpenShakeCommand.h"
#include "features/web-news/AbilityOpenTakePhotoAndUploadCommand.h"
#include "features/web-news/WebLogging.h"
#include "platform/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A text as a JSON string, quotes included.
QString abilityJsonString(const QString& text)
{
    // A QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the brackets are cut off: ab becomes ["ab"], six bytes, and mid(1, 4) leaves "ab"
    // with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

AbilityOpenCommand::AbilityOpenCommand(int functionID, platform::WebView* webView, QObject* parent)
    : QObject(parent)
    , m_functionID(functionID)
    , m_webView(webView)
{
}

void AbilityOpenCommand::executeWithArguments(const QVariantMap& arguments)
{
    // This is a copy, so work that ends later can still read the arguments after the request has
    // returned.
    m_arguments = arguments;
}

void AbilityOpenCommand::executeJavascriptInWebViewIsSuccess(bool success, const QString& result)
{
    // The weak pointer reads null once the web view is destroyed, so an answer that comes late,
    // say after a permission prompt, ends here.
    if (!m_webView)
        return;
    // value_or evaluates its argument even when a request origin is set, so the web view must be
    // known to exist before this line.
    const platform::WebOrigin origin = m_requestOrigin.value_or(m_webView->origin());
    // A command run without a request has not passed the manager's origin check, so the check is
    // made here as well.
    if (!AbilityOpenManager::isTrustedOrigin(origin)) {
        qCInfo(lcWeb) << "answer of command" << m_functionID << "dropped: not for a document of the bridge's origins";
        return;
    }
    sendAnswer(m_webView, origin, m_functionID, success, result);
}

QString AbilityOpenCommand::resultPairs(const ResultPairs& pairs)
{
    QStringList members;
    // Each value is written as a JSON string, so numbers reach the page as text: the pair city and
    // 025 gives "city":"025". An empty list gives an empty text, which answerScript leaves out.
    for (const auto& [key, value] : pairs)
        members.append(abilityJsonString(key) + QLatin1Char(':') + abilityJsonString(value));
    return members.join(QLatin1Char(','));
}

QString AbilityOpenCommand::answerScript(int functionID, bool success, const QString& result)
{
    // The number is written as a string but the success flag as a bare boolean: command 4 with
    // success and no pairs gives {"func_id":"4","issucced":true}.
    QString json = QStringLiteral("{\"func_id\":\"") + QString::number(functionID) + QStringLiteral("\",\"issucced\":")
        + (success ? QStringLiteral("true") : QStringLiteral("false"));
    // The pairs come without braces and become further members of the same object; a result that
    // is itself a complete object would make the JSON invalid.
    if (!result.isEmpty())
        json += QStringLiteral(", ") + result;
    json += QLatin1Char('}');
    // Backslashes must be doubled before the quotes are escaped; the other way round, the
    // backslash added before a quote would be doubled too, and the quote would end the script
    // string. In this order a JSON \" becomes \\", which the script reads back as \", and it's
    // becomes it\'s.
    json.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    json.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("civra_func('") + json + QStringLiteral("')");
}

void AbilityOpenCommand::sendAnswer(platform::WebView* webView, const platform::WebOrigin& origin, int functionID,
                                    bool success, const QString& result)
{
    // The manager also calls this directly, without the origin check above, and its web view may
    // be null.
    if (webView)
        webView->evaluateJavaScriptInFrames(origin, answerScript(functionID, success, result));
}

namespace {

// The command gets no QObject parent, so it lives until the caller deletes it or gives it one.
// Command must be constructible from a number and a web view.
template <typename Command>
AbilityOpenCommand* abilityMakeCommand(int functionID, platform::WebView* webView, platform::ViewController* page)
{
    auto* command = new Command(functionID, webView);
    if (page)
        command->setViewController(page);
    return command;
}

} // namespace

AbilityOpenCommand* AbilityOpenCommand::abilityOpenTakePhotoAndUploadCommand(int functionID, platform::WebView* webView,
                                                                             platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenTakePhotoAndUploadCommand>(functionID, webView, page);
}

// The two positioning commands are made without a page, so their viewController() is null until
// one is set.
AbilityOpenCommand* AbilityOpenCommand::abilityOpenPositioningCommand(int functionID, platform::WebView* webView)
{
    return abilityMakeCommand<AbilityOpenPositioningLatAndLongCommand>(functionID, webView, nullptr);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenPositioningCityNameCommand(int functionID,
                                                                              platform::WebView* webView)
{
    return abilityMakeCommand<AbilityOpenPositioningCurrentCityCommand>(functionID, webView, nullptr);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenSendShortMessageCommand(int functionID, platform::WebView* webView,
                                                                           platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenSendShortMessageCommand>(functionID, webView, page);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenShakeCommand(int functionID, platform::WebView* webView,
                                                                platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenShakeCommand>(functionID, webView, page);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenEncryptionAccountCommand(int functionID, platform::WebView* webView,
                                                                            platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenEncryptionAccountCommand>(functionID, webView, page);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenFunctionCallCommand(int functionID, platform::WebView* webView,
                                                                       platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenFunctionCallCommand>(functionID, webView, page);
}

// This command needs the page to present its picker on; with a null page it answers failure.
AbilityOpenCommand* AbilityOpenCommand::abilityOpenContactCommand(int functionID, platform::WebView* webView,
                                                                  platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenContactCommand>(functionID, webView, page);
}

AbilityOpenCommand* AbilityOpenCommand::abilityOpenSaveScreenCommand(int functionID, platform::WebView* webView,
                                                                     platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenSaveScreenCommand>(functionID, webView, page);
}

// The address-book command stores the page but presents nothing on it; it answers through the web
// view alone.
AbilityOpenCommand* AbilityOpenCommand::abilityOpenAddressBookCommand(int functionID, platform::WebView* webView,
                                                                      platform::ViewController* page)
{
    return abilityMakeCommand<AbilityOpenAddressBookCommand>(functionID, webView, page);
}
