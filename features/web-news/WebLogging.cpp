/*
 * Defines the logging category the web and news pages write to.
 */
#include "features/web-news/WebLogging.h"

Q_LOGGING_CATEGORY(lcWeb, "citymedia.web")
