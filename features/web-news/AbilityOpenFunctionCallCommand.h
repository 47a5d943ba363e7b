#pragma once

#include "features/web-news/AbilityOpenCommand.h"

// The function-call command: running it only stores the arguments; it sends no answer.
class AbilityOpenFunctionCallCommand : public AbilityOpenCommand {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;
};
