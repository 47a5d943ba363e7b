// The device's position from a replayed NMEA log: the location manager's continuous fixes, its
// distance filter and single fix, the map kit's location service in its datum with the heading,
// and the failure without a source.
#include "platform/CoordinateConverter.h"
#include "platform/LocationManager.h"
#include "platform/ManualClock.h"
#include "platform/MapGeometry.h"
#include "platform/MapLocationService.h"
#include "platform/PositionSource.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform;

namespace {

// The NMEA checksum is the XOR of the characters between $ and *, written as two hex digits in
// capitals. For the body AB that is 0x41 xor 0x42 = 0x03, giving $AB*03.
QString checksummed(const QString& body)
{
    quint8 sum = 0;
    for (QChar c : body)
        sum ^= quint8(c.toLatin1());
    return QStringLiteral("$%1*%2").arg(body, QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper());
}

// NMEA writes whole degrees and decimal minutes without a separator: 24.5 with two degree digits
// gives 2430.0000, and 118.1 with three gives 11806.0000. The value must not be negative, since
// int() cuts toward zero and the minutes would come out negative.
QString degreesMinutes(double value, int degreeDigits)
{
    const int degrees = int(value);
    return QStringLiteral("%1%2")
        .arg(degrees, degreeDigits, 10, QLatin1Char('0'))
        .arg((value - degrees) * 60, 7, 'f', 4, QLatin1Char('0'));
}

// A log of fixes a tenth of a second apart, heading north-east, each a given number of metres
// north of the last.
QString writeLog(const QTemporaryDir& dir, const QList<double>& metresNorth)
{
    QStringList lines;
    double latitude = 24.5;
    for (int i = 0; i < metresNorth.size(); ++i) {
        // Metres become degrees at 111,195 metres per degree of latitude, so 50 metres add about
        // 0.00045 degrees. A first entry of 0 leaves the first fix at 24.5.
        latitude += metresNorth[i] / 111195.0;
        const QString time =
            QStringLiteral("0800%1.%2").arg(i / 10, 2, 10, QLatin1Char('0')).arg(i % 10 * 10, 2, 10, QLatin1Char('0'));
        const QString where = QStringLiteral("%1,N,%2,E").arg(degreesMinutes(latitude, 2), degreesMinutes(118.1, 3));
        // Both sentences of a fix carry the same time and place. The second one adds the date, the
        // speed and the course of 45.0, which the heading test expects.
        lines << checksummed(QStringLiteral("GPGGA,%1,%2,1,09,0.9,12.0,M,0.0,M,,").arg(time, where));
        lines << checksummed(QStringLiteral("GPRMC,%1,A,%2,10.0,45.0,020326,,,A").arg(time, where));
    }
    const QString path = dir.filePath(QStringLiteral("log.nmea"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // An empty list still makes a file, holding just a line break: a log that exists but gives no
    // fix.
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
}

// Listens to the location manager and to the map location service. Errors from both land in one
// list in the order they come, so a test that uses both counts them together.
class RecordingLocationDelegate : public LocationManagerDelegate, public MapLocationServiceDelegate {
public:
    QList<QGeoPositionInfo> fixes;
    QList<UserLocation> userLocations;
    QList<double> headings;
    QList<Error> errors;
    QStringList events;

    void didUpdateLocations(LocationManager*, const QList<QGeoPositionInfo>& locations) override { fixes += locations; }
    void didFailWithError(LocationManager*, const Error& error) override { errors.append(error); }
    void willStartLocatingUser(MapLocationService*) override { events << QStringLiteral("start"); }
    void didStopLocatingUser(MapLocationService*) override { events << QStringLiteral("stop"); }
    void didUpdateUserLocation(MapLocationService*, const UserLocation& location) override
    {
        userLocations.append(location);
    }
    void didUpdateUserHeading(MapLocationService*, const UserLocation& location) override
    {
        headings.append(*location.heading);
    }
    void didFailToLocateUserWithError(MapLocationService*, const Error& error) override { errors.append(error); }
};

class LocationTest : public ::testing::Test {
protected:
    // The log path is shared by the whole process, so it is cleared for the next test. The folder
    // still exists at this point, because members are destroyed after TearDown().
    void TearDown() override { PositionSource::setNmeaLogPath({}); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LocationTest, TheLogIsReplayedInOrderThroughTheDistanceFilter)
{
    // Metres north of the start are 0, 50, 55, 60, 110 and 160. Those at 55 and 60 lie 5 and 10
    // metres from the fix delivered at 50 and are held back; 110 is 60 metres from it and passes.
    PositionSource::setNmeaLogPath(writeLog(dir, {0, 50, 5, 5, 50, 50}));
    RecordingLocationDelegate delegate;
    LocationManager manager;
    manager.setDelegate(&delegate);
    manager.setDistanceFilter(20);
    manager.startUpdatingLocation();
    EXPECT_TRUE(manager.isUpdating());
    // Six fixes come; the two within 20 metres of the last one delivered are held back.
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.fixes.size() == 4; }));
    // The last fix lies about 0.00144 degrees north of 24.5 and the one before it about 0.00099,
    // so 24.5014 is passed when the whole log has been replayed. The count checked next then
    // covers late fixes too.
    testsupport::waitUntil(
        [&] { return PositionSource::shared().lastKnownPosition().coordinate().latitude() > 24.5014; }, 2000);
    EXPECT_EQ(delegate.fixes.size(), 4);
    for (int i = 1; i < delegate.fixes.size(); ++i)
        EXPECT_GT(delegate.fixes[i].coordinate().latitude(), delegate.fixes[i - 1].coordinate().latitude());
    EXPECT_NEAR(delegate.fixes[0].coordinate().latitude(), 24.5, 1e-5);
    EXPECT_NEAR(delegate.fixes[0].coordinate().longitude(), 118.1, 1e-5);
    EXPECT_EQ(manager.location().coordinate(), delegate.fixes.last().coordinate());
    EXPECT_TRUE(delegate.errors.isEmpty());
    manager.stopUpdatingLocation();
    EXPECT_FALSE(PositionSource::shared().isRunning());
}

TEST_F(LocationTest, OneFixThenTheManagerStopsByItself)
{
    PositionSource::setNmeaLogPath(writeLog(dir, {0, 30, 30, 30}));
    RecordingLocationDelegate delegate;
    LocationManager manager;
    manager.setDelegate(&delegate);
    manager.requestLocation();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delegate.fixes.isEmpty(); }));
    EXPECT_FALSE(manager.isUpdating());
    EXPECT_FALSE(PositionSource::shared().isRunning());
    // The log's fixes are a tenth of a second apart, so 250 ms would leave room for two more if
    // the source were still running.
    testsupport::runEventLoop(250);
    EXPECT_EQ(delegate.fixes.size(), 1);
}

TEST_F(LocationTest, TheMapKitServiceGivesItsDatumAndHeadingAndKeepsRunningWithoutADelegate)
{
    PositionSource::setNmeaLogPath(writeLog(dir, {0, 10, 10, 10, 10, 10, 10, 10}));
    RecordingLocationDelegate first;
    MapLocationService service;
    service.setDelegate(&first);
    service.startUserLocationService();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.userLocations.size() >= 2; }));
    EXPECT_EQ(first.events, QStringList{QStringLiteral("start")});
    // Converted once into the map kit's datum; the course of the log is the heading.
    const QGeoCoordinate device(24.5, 118.1);
    const QGeoCoordinate expected = CoordinateConverter::deviceToMapKit(device);
    EXPECT_LT(MapGeometry::metersBetweenCoordinates(first.userLocations[0].coordinate(), expected), 1.0);
    // At least two fixes have come, yet the heading was told once: the course stays at 45, and an
    // unchanged heading is not reported again.
    EXPECT_EQ(first.headings, QList<double>{45.0});
    EXPECT_TRUE(first.userLocations[0].updating);

    // Without a delegate the fixes keep coming and reach the next delegate.
    service.setDelegate(nullptr);
    const int seen = int(first.userLocations.size());
    RecordingLocationDelegate second;
    // The service's own location moving north of the last one the first delegate saw proves that
    // fixes are still handled while no delegate is set.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return service.userLocation().coordinate().latitude() > first.userLocations.last().coordinate().latitude();
    }));
    EXPECT_EQ(first.userLocations.size(), seen);
    service.setDelegate(&second);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !second.userLocations.isEmpty(); }));
    service.stopUserLocationService();
    EXPECT_EQ(second.events, QStringList{QStringLiteral("stop")});
    EXPECT_FALSE(PositionSource::shared().isRunning());
}

TEST_F(LocationTest, WithoutASourceBothFailOnTheNextTurn)
{
    PositionSource::setNmeaLogPath(dir.filePath(QStringLiteral("missing.nmea")));
    RecordingLocationDelegate delegate;
    LocationManager manager;
    manager.setDelegate(&delegate);
    manager.startUpdatingLocation();
    MapLocationService service;
    service.setDelegate(&delegate);
    service.startUserLocationService();
    // The failure is not reported from inside the start calls; one turn of the event loop then
    // brings both errors.
    EXPECT_TRUE(delegate.errors.isEmpty());
    testsupport::processEvents();
    ASSERT_EQ(delegate.errors.size(), 2);
    EXPECT_EQ(delegate.errors[0].domain, PositionSource::ErrorDomain);
    EXPECT_FALSE(manager.isUpdating());
    EXPECT_FALSE(service.isRunning());
}

TEST_F(LocationTest, AfterTheLogEndsTheLastFixStaysCurrentAndAFixThatNeverComesEndsInAFailure)
{
    PositionSource::setNmeaLogPath(writeLog(dir, {0, 30, 30}));
    ManualClock clock;
    Clock::setCurrent(&clock);
    RecordingLocationDelegate driving;
    LocationManager follower;
    follower.setDelegate(&driving);
    follower.startUpdatingLocation();
    ASSERT_TRUE(testsupport::waitUntil([&] { return driving.fixes.size() == 3; }));
    const QGeoCoordinate end = driving.fixes.last().coordinate();

    // The log has ended: the device stays at its last fix, and one asking now is told so.
    clock.advance(3 * PositionSource::HoldIntervalMs);
    ASSERT_GT(driving.fixes.size(), 3);
    EXPECT_EQ(driving.fixes.last().coordinate(), end);
    RecordingLocationDelegate asking;
    LocationManager late;
    late.setDelegate(&asking);
    late.requestLocation();
    clock.advance(2 * PositionSource::HoldIntervalMs);
    ASSERT_EQ(asking.fixes.size(), 1);
    EXPECT_EQ(asking.fixes.first().coordinate(), end);
    EXPECT_TRUE(asking.errors.isEmpty());
    // The second manager stopped by itself after its fix, so this one is the last user and the
    // shared source stops with it.
    follower.stopUpdatingLocation();
    EXPECT_FALSE(PositionSource::shared().isRunning());

    // A log that gives no fix at all: the single fix asked for ends in a failure.
    PositionSource::setNmeaLogPath(writeLog(dir, {}));
    RecordingLocationDelegate waiting;
    LocationManager none;
    none.setDelegate(&waiting);
    none.requestLocation();
    testsupport::processEvents();
    // The log file exists, so this error comes from the waiting time running out and not from a
    // missing source.
    clock.advance(LocationManager::OneFixTimeoutMs);
    ASSERT_EQ(waiting.errors.size(), 1);
    EXPECT_EQ(waiting.errors.first().domain, PositionSource::ErrorDomain);
    EXPECT_TRUE(waiting.fixes.isEmpty());
    EXPECT_FALSE(none.isUpdating());
    // The clock is a local object, so the process-wide pointer to it is cleared before it goes out
    // of scope.
    Clock::setCurrent(nullptr);
}
