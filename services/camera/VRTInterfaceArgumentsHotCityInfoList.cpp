#include "services/camera/VRTInterfaceArgumentsHotCityInfoList.h"
