#pragma once

#include "services/ZRMobileInterfaceParams.h"

// A captcha sent by SMS.
using ZRSendCaptchaInterfaceParams = ZRMobileInterfaceParams;
