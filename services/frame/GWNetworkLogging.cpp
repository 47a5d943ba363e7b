/*
 * Defines the request logging category at info level, which keeps its debug lines off by default.
 */
#include "services/frame/GWNetworkLogging.h"

Q_LOGGING_CATEGORY(lcPlatformRequests, "citymedia.services.platform", QtInfoMsg)
