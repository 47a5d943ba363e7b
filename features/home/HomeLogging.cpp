/*
 * Defines the logging category lcHome, which logging rules address as "citymedia.home".
 */
#include "features/home/HomeLogging.h"

Q_LOGGING_CATEGORY(lcHome, "citymedia.home")
