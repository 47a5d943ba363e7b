/*
 * Hands each reading synchronously to the current delegate and drops it when there is none.
 */
#include "platform/Accelerometer.h"

namespace platform {

Accelerometer& Accelerometer::sharedAccelerometer()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static Accelerometer* accelerometer = new Accelerometer;
    return *accelerometer;
}

void Accelerometer::deliver(const Acceleration& acceleration)
{
    if (AccelerometerDelegate* d = delegate())
        d->accelerometerDidAccelerate(this, acceleration);
}

} // namespace platform
