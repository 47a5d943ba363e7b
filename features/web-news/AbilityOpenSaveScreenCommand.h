#pragma once

#include "features/web-news/AbilityOpenUploadImageCommand.h"

// The screen command: loads no image, so running it only stores the arguments.
class AbilityOpenSaveScreenCommand : public AbilityOpenUploadImageCommand {
    Q_OBJECT
public:
    using AbilityOpenUploadImageCommand::AbilityOpenUploadImageCommand;
};
