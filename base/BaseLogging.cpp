/*
 * Defines the lcBase logging category, which logging rules address as "citymedia.base".
 */
#include "base/BaseLogging.h"

Q_LOGGING_CATEGORY(lcBase, "citymedia.base")
