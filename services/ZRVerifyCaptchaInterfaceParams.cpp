/*
 * Builds the signing string from mobile followed by captcha.
 */
#include "services/ZRVerifyCaptchaInterfaceParams.h"

#include "services/ZRSignBusinessString.h"

QString ZRVerifyCaptchaInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::join({mobile, captcha});
}
