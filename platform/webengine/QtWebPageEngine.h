/*
 * Declares the Qt WebEngine side of the WebPageEngine interface: loading, history, page state and
 * script calls go to one object that keeps a view, a page and a request interceptor for its whole
 * use.
 */
#pragma once

#include "platform/WebPageEngine.h"

#include <QStringList>

class QWebEngineView;

namespace platform {

// A page of Qt WebEngine in its view, on the default profile.
class QtWebPageEngine : public WebPageEngine {
public:
    QtWebPageEngine(Client* client, QWidget* parent, const QString& userAgent, const QStringList& linkSchemes);
    ~QtWebPageEngine() override;

    QWidget* view() const override;
    void load(const QUrl& url) override;
    void setHtml(const QString& html, const QUrl& baseURL) override;
    QUrl url() const override;
    QString title() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void reload() override;
    void stop() override;
    void runJavaScript(const QString& script, bool applicationWorld,
                       std::function<void(const QVariant&)> result) override;
    void addFrameScript(const QString& name, const QString& source) override;

private:
    // Both types are only named here, so the Qt WebEngine headers stay out of every file that
    // includes this one; code that uses their members needs the full definitions.
    class EnginePage;
    class RequestInterceptor;

    QWebEngineView* m_view = nullptr;
    EnginePage* m_page = nullptr;
    RequestInterceptor* m_interceptor = nullptr;
};

} // namespace platform
