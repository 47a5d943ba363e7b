#include "services/camera/VRTInterfaceReturnResult.h"
