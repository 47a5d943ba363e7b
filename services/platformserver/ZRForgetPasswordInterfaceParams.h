#pragma once

#include "services/platformserver/ZRMobileInterfaceParams.h"

// The recovery of a forgotten password.
using ZRForgetPasswordInterfaceParams = ZRMobileInterfaceParams;
