#include "features/web-news/AbilityOpenCommand.h"

#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/WebLogging.h"
#include "platform/WebView.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A text as a JSON string, quotes included.
QString abilityJsonString(const QString& text)
{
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
    m_arguments = arguments;
}

void AbilityOpenCommand::executeJavascriptInWebViewIsSuccess(bool success, const QString& result)
{
    if (!m_webView)
        return;
    if (!AbilityOpenManager::isTrustedWebView(m_webView)) {
        qCInfo(lcWeb) << "answer of command" << m_functionID << "dropped: the page left the bridge's hosts";
        return;
    }
    sendAnswer(m_webView, m_functionID, success, result);
}

QString AbilityOpenCommand::resultPairs(const ResultPairs& pairs)
{
    QStringList members;
    for (const auto& [key, value] : pairs)
        members.append(abilityJsonString(key) + QLatin1Char(':') + abilityJsonString(value));
    return members.join(QLatin1Char(','));
}

QString AbilityOpenCommand::answerScript(int functionID, bool success, const QString& result)
{
    QString json = QStringLiteral("{\"func_id\":\"") + QString::number(functionID) + QStringLiteral("\",\"issucced\":")
                   + (success ? QStringLiteral("true") : QStringLiteral("false"));
    if (!result.isEmpty())
        json += QStringLiteral(", ") + result;
    json += QLatin1Char('}');
    json.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    json.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("civra_func('") + json + QStringLiteral("')");
}

void AbilityOpenCommand::sendAnswer(platform::WebView* webView, int functionID, bool success, const QString& result)
{
    if (webView)
        webView->evaluateJavaScript(answerScript(functionID, success, result));
}
