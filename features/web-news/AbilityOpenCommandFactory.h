#pragma once

#include "features/web-news/AbilityOpenCommand.h"

#include <QList>
#include <memory>

// A factory of command lists that makes none: every command list comes from the manager.
class AbilityOpenCommandFactory {
public:
    // No factory.
    static std::unique_ptr<AbilityOpenCommandFactory> initWithWebView(platform::WebView* webView,
                                                                      platform::ViewController* viewController);

    QList<AbilityOpenCommand*> abilityOpenCommands() const { return m_abilityOpenCommands; }
    // Adds nothing.
    void createAbilityOpenCommands() {}

private:
    QList<AbilityOpenCommand*> m_abilityOpenCommands;
};
