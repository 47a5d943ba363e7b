#include "app/AppLogging.h"

Q_LOGGING_CATEGORY(lcApp, "citymedia.app")
