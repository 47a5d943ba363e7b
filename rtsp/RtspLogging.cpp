#include "rtsp/RtspLogging.h"

// Debug lines (one per audio frame) only when asked for.
Q_LOGGING_CATEGORY(lcRtsp, "citymedia.rtsp", QtInfoMsg)
