// What a user reads in the sample data: the application's own city and region, and entries that
// read as real ones (odd and hostile values live in the tests' own fixtures).
#include "tools/standin/StandInApis.h"
#include "tools/standin/StreetMap.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {

// The region 澄州 and its cities lie in open sea, far from any real city; their division codes
// are of the family 99, their telephone area code is 0199 (no real area code starts 019).
constexpr double SouthEdge = 24.3;
constexpr double NorthEdge = 24.9;
constexpr double WestEdge = 129.7;
constexpr double EastEdge = 130.4;
const QString AreaCode = QStringLiteral("0199");

bool inRegion(double latitude, double longitude)
{
    return latitude > SouthEdge && latitude < NorthEdge && longitude > WestEdge && longitude < EastEdge;
}

// The sample files a user reads: the configuration and the stand-ins' data and pages.
QStringList sampleFiles()
{
    const QDir data(standin::StandInApis::dataDirectory());
    QStringList paths{data.absoluteFilePath(QStringLiteral("../AppConfig.plist"))};
    QDirIterator files(data.path(), {QStringLiteral("*.json"), QStringLiteral("*.html"), QStringLiteral("*.plist")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    return paths;
}

QString textOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

double numberOf(const QJsonValue& value, bool* ok)
{
    if (value.isDouble()) {
        *ok = true;
        return value.toDouble();
    }
    return value.toString().trimmed().toDouble(ok);
}

// Every value of the JSON tree, with the key it stands under and the object holding it.
void walk(const QJsonValue& value, const QString& key, const QJsonObject& holder,
          const std::function<void(const QString&, const QJsonValue&, const QJsonObject&)>& visit)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            walk(it.value(), it.key(), object, visit);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            walk(item, key, holder, visit);
    } else {
        visit(key, value, holder);
    }
}

} // namespace

TEST(SampleData, HotlineEntriesReadAsRealOnes)
{
    const QJsonArray items = QJsonDocument::fromJson(standin::StandInApis::sampleData(QStringLiteral("station/hotline/list.json")))
                                 .object()
                                 .value(QLatin1String("data"))
                                 .toObject()
                                 .value(QLatin1String("tel_items"))
                                 .toArray();
    ASSERT_FALSE(items.isEmpty());
    const QRegularExpression name(QStringLiteral("^\\p{Han}+$"));
    const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    for (const QJsonValue& item : items) {
        const QString text = item[QLatin1String("num_name")].toString();
        EXPECT_TRUE(name.match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(number.match(item[QLatin1String("tel")].toString()).hasMatch()) << text.toStdString();
    }
}

TEST(SampleData, NamesOnlyTheApplicationsOwnPlaces)
{
    // Division codes by key (JSON) or by configuration key (property list).
    const QRegularExpression codeKey(QStringLiteral("^(city_?code|city_?id|country_?id|county_?id|area_?code|"
                                                    "parent_?code|banner_?city_?id|province(_?code|_?id)?)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression plistCode(QStringLiteral("<key>(\\w*(?:cityCode|CityCode|provinceCode))</key>\\s*"
                                                      "<string>([^<]*)</string>"));
    const QRegularExpression ownCode(QStringLiteral("^99[0-9]*$"));
    // A telephone number with an area code, written with or without its hyphen.
    const QRegularExpression telephone(QStringLiteral("(?<![0-9.])0[1-9][0-9]{1,2}-?[0-9]{7,8}(?![0-9])"));
    // A position written "longitude,latitude".
    const QRegularExpression position(QStringLiteral("^\\s*(-?[0-9.]+)\\s*,\\s*(-?[0-9.]+)\\s*$"));
    int codes = 0;
    int telephones = 0;
    int positions = 0;
    for (const QString& path : sampleFiles()) {
        const QString text = textOf(path);
        const std::string file = QFileInfo(path).fileName().toStdString();
        for (auto it = telephone.globalMatch(text); it.hasNext(); ++telephones) {
            const QString number = it.next().captured(0);
            EXPECT_TRUE(number.startsWith(AreaCode)) << file << ": " << number.toStdString();
        }
        if (path.endsWith(QLatin1String(".plist"))) {
            for (auto it = plistCode.globalMatch(text); it.hasNext(); ++codes) {
                const QRegularExpressionMatch match = it.next();
                EXPECT_TRUE(ownCode.match(match.captured(2)).hasMatch())
                    << file << ": " << match.captured(1).toStdString() << " " << match.captured(2).toStdString();
            }
        }
        if (!path.endsWith(QLatin1String(".json")))
            continue;
        walk(QJsonDocument::fromJson(text.toUtf8()).object(), QString(), {},
             [&](const QString& key, const QJsonValue& value, const QJsonObject& holder) {
                 const QString shown = value.isDouble() ? QString::number(value.toDouble()) : value.toString();
                 if (codeKey.match(key).hasMatch() && !shown.trimmed().isEmpty()) {
                     ++codes;
                     EXPECT_TRUE(ownCode.match(shown).hasMatch()) << file << ": " << key.toStdString() << " "
                                                                  << shown.toStdString();
                 }
                 // Latitudes with their object's longitude ("latitiude" as the camera service spells it).
                 if (key == QLatin1String("lat") || key == QLatin1String("latitude")
                     || key == QLatin1String("latitiude")) {
                     const QJsonValue longitude =
                         holder.value(key == QLatin1String("lat") ? QStringLiteral("lng") : QStringLiteral("longitude"));
                     bool latitudeOk = false;
                     bool longitudeOk = false;
                     const double lat = numberOf(value, &latitudeOk);
                     const double lng = numberOf(longitude, &longitudeOk);
                     if (latitudeOk && longitudeOk) {
                         ++positions;
                         EXPECT_TRUE(inRegion(lat, lng)) << file << ": " << lat << "," << lng;
                     }
                 }
                 // "lng,lat" texts; the impossible ones that the edge cases carry are not positions.
                 const QRegularExpressionMatch pair = position.match(shown);
                 if (key.contains(QLatin1String("location")) && pair.hasMatch()) {
                     const double lng = pair.captured(1).toDouble();
                     const double lat = pair.captured(2).toDouble();
                     if (std::abs(lat) <= 90 && std::abs(lng) <= 180) {
                         ++positions;
                         EXPECT_TRUE(inRegion(lat, lng)) << file << ": " << shown.toStdString();
                     }
                 }
             });
    }
    // The sample drive and the street map the stand-in's map service draws.
    QFile drive(QDir(standin::StandInApis::dataDirectory()).absoluteFilePath(QStringLiteral("../location/standin-drive.nmea")));
    ASSERT_TRUE(drive.open(QIODevice::ReadOnly));
    int fixes = 0;
    for (const QByteArray& line : drive.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        const int at = line.startsWith("$GPRMC") ? 3 : line.startsWith("$GPGGA") ? 2 : -1;
        if (at < 0 || fields.size() < at + 4)
            continue;
        const auto degrees = [](const QByteArray& field, int width) {
            return field.left(width).toDouble() + field.mid(width).toDouble() / 60;
        };
        const double lat = degrees(fields[at], 2) * (fields[at + 1] == "S" ? -1 : 1);
        const double lng = degrees(fields[at + 2], 3) * (fields[at + 3] == "W" ? -1 : 1);
        ++fixes;
        EXPECT_TRUE(inRegion(lat, lng)) << line.toStdString();
    }
    const standin::StreetMap& map = standin::StreetMap::shared();
    for (int node : {0, map.nodeCount() - 1}) {
        EXPECT_TRUE(inRegion(map.node(node).lat, map.node(node).lng)) << node;
    }
    // Each rule has its samples to judge.
    EXPECT_GT(codes, 20);
    EXPECT_GE(telephones, 5);
    EXPECT_GT(positions, 40);
    EXPECT_GT(fixes, 1000);
}
