#include "services/VRTInterfaceArgumentsRecommendScenery.h"

