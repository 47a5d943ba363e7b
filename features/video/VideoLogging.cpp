/*
 * Defines the logging category whose messages can be filtered as "citymedia.video".
 */
#include "features/video/VideoLogging.h"

Q_LOGGING_CATEGORY(lcVideo, "citymedia.video")
