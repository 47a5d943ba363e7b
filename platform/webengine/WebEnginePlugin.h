#pragma once

#include "platform/WebEngineModule.h"

#include <QObject>

namespace platform {

// The web engine module: Qt WebEngine behind the web views' page interface.
class WebEnginePlugin : public QObject, public WebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CITYMEDIA_WEB_ENGINE_MODULE_IID)
    Q_INTERFACES(platform::WebEngineModule)
public:
    void registerURLSchemes(const QStringList& schemes) override;
    std::unique_ptr<WebPageEngine> createPage(WebPageEngine::Client* client, QWidget* parent, const QString& userAgent,
                                              const QStringList& linkSchemes) override;
};

} // namespace platform
