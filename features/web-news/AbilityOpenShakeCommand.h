#pragma once

#include "features/web-news/AbilityOpenCommand.h"
#include "platform/Accelerometer.h"

// The shake command: running it counts from 0 and takes the shared accelerometer (0.1 s);
// every reading with |x|, |y| or |z| above 2 raises the count and answers "shake_num", for as
// long as it stays the accelerometer's delegate.
class AbilityOpenShakeCommand : public AbilityOpenCommand, public platform::AccelerometerDelegate {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    qint32 shakeCount() const { return m_shakeCount; }

    void executeWithArguments(const QVariantMap& arguments) override;
    void accelerometerDidAccelerate(platform::Accelerometer* accelerometer,
                                    const platform::Acceleration& acceleration) override;

private:
    qint32 m_shakeCount = 0;
};
