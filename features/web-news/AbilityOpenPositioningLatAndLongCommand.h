#pragma once

#include "features/web-news/AbilityOpenPositioningCommand.h"

// Answers the first fix: "lng" and "lat", each with six decimals, longitude first.
class AbilityOpenPositioningLatAndLongCommand : public AbilityOpenPositioningCommand {
    Q_OBJECT
public:
    using AbilityOpenPositioningCommand::AbilityOpenPositioningCommand;

    void positiongResultOutPut(const QGeoPositionInfo& location) override;
};
