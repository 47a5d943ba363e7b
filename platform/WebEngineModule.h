#pragma once

#include "platform/WebPageEngine.h"

#include <QStringList>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace platform {

// The web engine, as a plugin that web views load when the first of them is made: the engine's
// libraries then cost nothing at start-up. Implemented by the module beside the executable.
class WebEngineModule {
public:
    virtual ~WebEngineModule() = default;
    // Registers the link schemes with the engine; called once, right after loading, before the
    // engine starts.
    virtual void registerURLSchemes(const QStringList& schemes) = 0;
    // A page in a view made a child of parent, with the user agent (when not empty) and a handler
    // of the link schemes that fails every request to them.
    virtual std::unique_ptr<WebPageEngine> createPage(WebPageEngine::Client* client, QWidget* parent,
                                                      const QString& userAgent, const QStringList& linkSchemes) = 0;
};

} // namespace platform

#define CITYMEDIA_WEB_ENGINE_MODULE_IID "citymedia.platform.WebEngineModule/1"
Q_DECLARE_INTERFACE(platform::WebEngineModule, CITYMEDIA_WEB_ENGINE_MODULE_IID)
