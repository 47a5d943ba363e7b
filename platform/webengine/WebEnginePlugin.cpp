/*
 * Registers custom URL schemes with Qt WebEngine and makes its pages. Qt WebEngine takes schemes
 * only before its engine starts, so registerURLSchemes has to run before the first createPage.
 */
#include "WebEnginePlugin.h"

#include "QtWebPageEngine.h"

#include <QWebEngineUrlScheme>

namespace platform {

void WebEnginePlugin::registerURLSchemes(const QStringList& schemes)
{
    for (const QString& name : schemes) {
        // An unknown name gives back a scheme with an empty name, so equal names mean it is
        // registered already.
        if (QWebEngineUrlScheme::schemeByName(name.toLatin1()).name() == name.toLatin1())
            continue;
        // Path syntax takes whatever follows the colon ("api:{…}", "ios://…").
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

std::unique_ptr<WebPageEngine> WebEnginePlugin::createPage(WebPageEngine::Client* client, QWidget* parent,
                                                           const QString& userAgent, const QStringList& linkSchemes)
{
    return std::make_unique<QtWebPageEngine>(client, parent, userAgent, linkSchemes);
}

} // namespace platform
