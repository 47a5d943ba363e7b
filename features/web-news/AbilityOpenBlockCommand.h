#pragma once

#include "features/web-news/AbilityOpenCommand.h"

#include <functional>

// A command whose work is a block, called with the command and the arguments (which the
// command does not store).
class AbilityOpenBlockCommand : public AbilityOpenCommand {
    Q_OBJECT
public:
    using ExecuteBlock = std::function<void(AbilityOpenCommand* command, const QVariantMap& arguments)>;

    AbilityOpenBlockCommand(int functionID, platform::WebView* webView, ExecuteBlock executeBlock,
                            QObject* parent = nullptr);

    ExecuteBlock executeBlock() const { return m_executeBlock; }

    void executeWithArguments(const QVariantMap& arguments) override;

private:
    ExecuteBlock m_executeBlock;
};
