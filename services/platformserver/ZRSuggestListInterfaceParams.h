#pragma once

#include "services/platformserver/ZRMobileInterfaceParams.h"

// The user's suggestions and their answers.
using ZRSuggestListInterfaceParams = ZRMobileInterfaceParams;
