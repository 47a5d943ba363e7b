/*
 * Uses the mobile field alone as the business string for signing.
 */
#include "services/ZRBandingSendCaptchaInterfaceParams.h"

QString ZRBandingSendCaptchaInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
