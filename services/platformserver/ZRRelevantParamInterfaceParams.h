#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The remote parameters; no fields of their own.
using ZRRelevantParamInterfaceParams = ZRAppInterfaceParams;
