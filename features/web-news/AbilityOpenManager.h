#pragma once

#include "features/web-news/AbilityOpenBlockCommand.h"

#include "platform/ViewController.h"
#include "platform/WebView.h"
#include <QList>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

// The web command bridge of one web view: a page asks by loading an address holding "api:"
// and a JSON object whose "func_id" names the command; the bridge takes that request (its
// host refuses the load), runs the command, and the command answers through "civra_func".
// A request is judged by the origin of the document that asked (the web view's requestOrigin():
// the engine's initiator of the request): commands run only for origins on the configured list
// (ZRAppConfig::webBridgeOrigins); an opaque origin or any other gets the failure answer and
// nothing runs. Answers go to the frames of the asking origin.
class AbilityOpenManager : public QObject {
    Q_OBJECT
public:
    // initProviderInWebView:inViewController:
    AbilityOpenManager(platform::WebView* webView, platform::ViewController* viewController, QObject* parent = nullptr);

    platform::WebView* webView() const { return m_webView; }
    platform::ViewController* viewController() const { return m_viewController; }

    // True when the bridge took the request (the host must refuse the load).
    bool handleURLRequest(const QUrl& request);

    static bool isAbilityOpenRequest(const QUrl& request);
    // The JSON object after the first "api:" of the unescaped address; none when there is no
    // text, the unescaping fails or the text is no JSON object.
    static std::optional<QVariantMap> requestArgumentsFromRequest(const QUrl& request);
    // Whether documents of that origin may run commands.
    static bool isTrustedOrigin(const platform::WebOrigin& origin);

    // The command list, made and filled on first use; the manager owns the commands.
    QList<AbilityOpenCommand*> abilityOpenCommands();
    void addAbilityOpenCommandWithFunctionID(int functionID, AbilityOpenBlockCommand::ExecuteBlock executeBlock);

    // Not used by handleURLRequest: whether the system would open the address (http and https
    // only), opening it, and the "rtsp:" test, which has no further effect.
    static bool isNativelySupportRequest(const QUrl& request);
    static void handleNativeRequest(const QUrl& request);
    static bool isRTSPRequest(const QUrl& request);
    static void handleRTSPRequest(const QUrl& request);

private:
    bool handleAbilityOpenRequest(const QUrl& request);
    void initializeAbilityOpenCommands();

    QPointer<platform::WebView> m_webView;
    QPointer<platform::ViewController> m_viewController;
    QList<AbilityOpenCommand*> m_abilityOpenCommands;
    bool m_commandsMade = false;
};
