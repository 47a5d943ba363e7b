#pragma once

#include "features/web-news/AbilityOpenPositioningCommand.h"

// The city command: it keeps its base's result step, so a found location gives no answer; a
// failure answers failure.
class AbilityOpenPositioningCurrentCityCommand : public AbilityOpenPositioningCommand {
    Q_OBJECT
public:
    using AbilityOpenPositioningCommand::AbilityOpenPositioningCommand;
};
