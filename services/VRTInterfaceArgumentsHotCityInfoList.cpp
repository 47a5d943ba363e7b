#include "services/VRTInterfaceArgumentsHotCityInfoList.h"

