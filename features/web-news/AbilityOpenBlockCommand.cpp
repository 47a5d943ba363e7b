/*
 * Runs a stored function object as the command's work; the base method is not called, so
 * arguments() stays unchanged.
 */
#include "features/web-news/AbilityOpenBlockCommand.h"

AbilityOpenBlockCommand::AbilityOpenBlockCommand(int functionID, platform::WebView* webView, ExecuteBlock executeBlock,
                                                 QObject* parent)
    : AbilityOpenCommand(functionID, webView, parent)
    , m_executeBlock(std::move(executeBlock))
{
}

void AbilityOpenBlockCommand::executeWithArguments(const QVariantMap& arguments)
{
    // Calling an empty std::function would throw, so without a block nothing runs.
    if (m_executeBlock)
        m_executeBlock(this, arguments);
}
