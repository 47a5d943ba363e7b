#pragma once

#include "services/platformserver/ZRMobileInterfaceParams.h"

// A captcha sent by SMS.
using ZRSendCaptchaInterfaceParams = ZRMobileInterfaceParams;
