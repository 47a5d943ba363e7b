#include "services/VRTInterfaceReturnResult.h"
