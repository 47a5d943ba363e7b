/*
 * Defines the logging category that lcCameras messages in this folder go to.
 */
#include "features/cameras/CamerasLogging.h"

Q_LOGGING_CATEGORY(lcCameras, "citymedia.cameras")
