#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace platform {

// One page of the web engine behind a web view, made by the engine's module (WebEngineModule):
// an interface whose code lives in the module, so that the engine is loaded only when a web
// view is first made.
class WebPageEngine {
public:
    // The engine's navigation kinds; Redirect is a server's redirect of a navigation under way.
    enum class Navigation { LinkClicked, FormSubmitted, BackForward, Reload, Redirect, Other };
    enum class LoadStatus { Started, Stopped, Succeeded, Failed };

    // What the page tells its web view. Calls come on the main thread.
    class Client {
    public:
        virtual ~Client() = default;
        // Whether a navigation of the main frame or of a sub-frame may start.
        virtual bool acceptNavigation(const QUrl& url, Navigation type, bool isMainFrame) = 0;
        // A main- or sub-frame request to one of the link schemes, with the origin of the document
        // that made it (empty when opaque or none); told after its navigation was accepted.
        virtual void linkRequested(const QUrl& url, const QUrl& initiator) = 0;
        virtual void loadingChanged(const QUrl& url, LoadStatus status, int errorCode, const QString& errorString) = 0;
    };

    virtual ~WebPageEngine() = default;

    // The widget that shows the page.
    virtual QWidget* view() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseURL) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    // Runs a script in the page's world, or in the application's own; the result, when asked
    // for, comes later on the main thread.
    virtual void runJavaScript(const QString& script, bool applicationWorld,
                               std::function<void(const QVariant&)> result) = 0;
    // A script run in the application's world at the creation of every frame's document.
    virtual void addFrameScript(const QString& name, const QString& source) = 0;
};

} // namespace platform
