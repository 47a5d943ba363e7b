#include "services/camera/VRTInterfaceArgumentsRecommendScenery.h"
