/*
 * Defines a Qt logging category whose debug messages are off by default.
 */
#include "services/GWNetworkLogging.h"

Q_LOGGING_CATEGORY(lcPlatformRequests, "citymedia.services.platform", QtInfoMsg)
