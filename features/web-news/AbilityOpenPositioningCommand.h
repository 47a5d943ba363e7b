#pragma once

#include "features/web-news/AbilityOpenCommand.h"
#include "platform/LocationManager.h"

#include <QGeoPositionInfo>
#include <QPointer>

// Locates the device once: running it starts the location manager (best accuracy, 1 metre);
// the first fix stops it and goes to positiongResultOutPut (nothing here); a failure stops it
// and answers failure.
class AbilityOpenPositioningCommand : public AbilityOpenCommand, public platform::LocationManagerDelegate {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    platform::LocationManager* locationManager();

    void executeWithArguments(const QVariantMap& arguments) override;
    virtual void positiongResultOutPut(const QGeoPositionInfo& location);

    void didUpdateLocations(platform::LocationManager* manager, const QList<QGeoPositionInfo>& locations) override;
    void didFailWithError(platform::LocationManager* manager, const platform::Error& error) override;

private:
    QPointer<platform::LocationManager> m_locationManager;
};
