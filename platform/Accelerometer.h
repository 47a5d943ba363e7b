#pragma once

#include "platform/WeakDelegate.h"

#include <QObject>

namespace platform {

class Accelerometer;

// One reading of the accelerometer, in g along the device's axes.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Told every reading while it is the accelerometer's delegate.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void accelerometerDidAccelerate(Accelerometer* accelerometer, const Acceleration& acceleration)
    {
        (void)accelerometer;
        (void)acceleration;
    }
};

// The device's shared accelerometer. This desktop has no motion sensor: readings come from
// whatever feeds deliver() (a sensor backend, a test), and reach the one delegate on the main
// thread. The update interval is what the delegate asked for.
class Accelerometer : public QObject {
    Q_OBJECT
public:
    static Accelerometer& sharedAccelerometer();

    AccelerometerDelegate* delegate() const { return m_delegate.get(); }
    // Held weakly; none stops the readings reaching anyone.
    void setDelegate(AccelerometerDelegate* delegate) { m_delegate.set(delegate); }
    // Seconds between readings.
    double updateInterval() const { return m_updateInterval; }
    void setUpdateInterval(double seconds) { m_updateInterval = seconds; }

    // A reading from the device.
    void deliver(const Acceleration& acceleration);

private:
    Accelerometer() = default;

    WeakDelegate<AccelerometerDelegate> m_delegate;
    double m_updateInterval = 0.1;
};

} // namespace platform
