/*
 * Signs the captcha request with the phone number it is sent to.
 */
#include "services/platformserver/ZRBandingSendCaptchaInterfaceParams.h"

QString ZRBandingSendCaptchaInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
