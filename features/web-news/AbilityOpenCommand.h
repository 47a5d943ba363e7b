#pragma once

#include "platform/ViewController.h"
#include "platform/WebView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>

// A native command that a page in a web view calls through the web command bridge: it runs
// with the arguments of the request and answers by running the page's script function
// "civra_func" with one JSON text. The answer goes to the frames of the origin that asked (set
// by the bridge for each request); a command run without a request answers the main frame when
// its document is of the bridge's origins. Without such frames, or without the web view, the
// answer is dropped.
class AbilityOpenCommand : public QObject {
    Q_OBJECT
public:
    using ResultPairs = QList<std::pair<QString, QString>>;

    AbilityOpenCommand(int functionID, platform::WebView* webView, QObject* parent = nullptr);

    int functionID() const { return m_functionID; }
    int fucntionID() const { return m_functionID; }
    platform::WebView* webView() const { return m_webView; }
    // The page that presents what the command shows (held weakly).
    platform::ViewController* viewController() const { return m_viewController; }
    void setViewController(platform::ViewController* page) { m_viewController = page; }
    // The arguments of the last request it ran.
    QVariantMap arguments() const { return m_arguments; }
    // The origin of the document that made the last request, where its answers go.
    std::optional<platform::WebOrigin> requestOrigin() const { return m_requestOrigin; }
    void setRequestOrigin(const platform::WebOrigin& origin) { m_requestOrigin = origin; }

    // Stores the arguments; the command classes then do their own work.
    virtual void executeWithArguments(const QVariantMap& arguments);

    // Answers the page: result holds the result pairs (resultPairs()) or nothing.
    void executeJavascriptInWebViewIsSuccess(bool success, const QString& result = {});

    // "key":"value" members, keys and values escaped as JSON string content, joined by commas.
    static QString resultPairs(const ResultPairs& pairs);
    // The answer's script: civra_func('{"func_id":"N","issucced":B[, pairs]}'), the JSON text
    // escaped for a single-quoted script string.
    static QString answerScript(int functionID, bool success, const QString& result);
    // Runs the answer in the web view's frames of that origin, whatever it is (the bridge's refusal).
    static void sendAnswer(platform::WebView* webView, const platform::WebOrigin& origin, int functionID, bool success,
                           const QString& result);

    // The command classes, each made with its number in that web view (and page); the caller
    // owns them.
    static AbilityOpenCommand* abilityOpenTakePhotoAndUploadCommand(int functionID, platform::WebView* webView,
                                                                    platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenPositioningCommand(int functionID, platform::WebView* webView);
    static AbilityOpenCommand* abilityOpenPositioningCityNameCommand(int functionID, platform::WebView* webView);
    static AbilityOpenCommand* abilityOpenSendShortMessageCommand(int functionID, platform::WebView* webView,
                                                                  platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenShakeCommand(int functionID, platform::WebView* webView,
                                                       platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenEncryptionAccountCommand(int functionID, platform::WebView* webView,
                                                                   platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenFunctionCallCommand(int functionID, platform::WebView* webView,
                                                              platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenContactCommand(int functionID, platform::WebView* webView,
                                                         platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenSaveScreenCommand(int functionID, platform::WebView* webView,
                                                            platform::ViewController* page);
    static AbilityOpenCommand* abilityOpenAddressBookCommand(int functionID, platform::WebView* webView,
                                                             platform::ViewController* page);

protected:
    void setArguments(const QVariantMap& arguments) { m_arguments = arguments; }

private:
    int m_functionID;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::ViewController> m_viewController;
    QVariantMap m_arguments;
    std::optional<platform::WebOrigin> m_requestOrigin;
};
