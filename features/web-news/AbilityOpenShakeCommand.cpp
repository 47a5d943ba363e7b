/*
 * Listens to the shared accelerometer and answers the page again at each strong reading, with the
 * count since the last run.
 */
#include "features/web-news/AbilityOpenShakeCommand.h"

#include <cmath>

void AbilityOpenShakeCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    m_shakeCount = 0;
    platform::Accelerometer& accelerometer = platform::Accelerometer::sharedAccelerometer();
    accelerometer.setDelegate(this);
    accelerometer.setUpdateInterval(0.1);
}

void AbilityOpenShakeCommand::accelerometerDidAccelerate(platform::Accelerometer*,
                                                         const platform::Acceleration& acceleration)
{
    // Each axis is tested alone and strictly: 2.0 does not count, nor does (1.9, 1.9, 1.9), though
    // its length is about 3.3.
    if (std::fabs(acceleration.x) > 2 || std::fabs(acceleration.y) > 2 || std::fabs(acceleration.z) > 2) {
        ++m_shakeCount;
        executeJavascriptInWebViewIsSuccess(
            true, resultPairs({{QStringLiteral("shake_num"), QString::number(m_shakeCount)}}));
    }
}
