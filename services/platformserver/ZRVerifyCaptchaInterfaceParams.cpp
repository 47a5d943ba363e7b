/*
 * Signs the captcha check over the mobile first and the captcha second.
 */
#include "services/platformserver/ZRVerifyCaptchaInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"

QString ZRVerifyCaptchaInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::join({mobile, captcha});
}
