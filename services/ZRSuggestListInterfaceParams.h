#pragma once

#include "services/ZRMobileInterfaceParams.h"

// The user's suggestions and their answers.
using ZRSuggestListInterfaceParams = ZRMobileInterfaceParams;
