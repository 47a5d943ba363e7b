/*
 * Ignores both arguments and returns null, so a caller must test the result before using it.
 */
#include "features/web-news/AbilityOpenCommandFactory.h"

std::unique_ptr<AbilityOpenCommandFactory> AbilityOpenCommandFactory::initWithWebView(platform::WebView*,
                                                                                      platform::ViewController*)
{
    return nullptr;
}
