#pragma once

#include "services/ZRAppInterfaceParams.h"

// The remote parameters; no fields of their own.
using ZRRelevantParamInterfaceParams = ZRAppInterfaceParams;
