/*
 * Defines the logging category citymedia.traffic, which Qt logging rules can filter.
 */
#include "features/traffic/TrafficLogging.h"

Q_LOGGING_CATEGORY(lcTraffic, "citymedia.traffic")
