#pragma once

#include "services/ZRMobileInterfaceParams.h"

// The recovery of a forgotten password.
using ZRForgetPasswordInterfaceParams = ZRMobileInterfaceParams;
