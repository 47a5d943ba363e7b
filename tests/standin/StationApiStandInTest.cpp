// The station stand-in: its own escaping of the signed text, and actions registered by the API
// that see the account a request was signed for and keep state per account.
#include "StationPost.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/UserState.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using standin::HttpResponse;
using standin::StationApiStandIn;

namespace {

const StationApiStandIn::Keys kKeys{QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("[1]"),
                                    {{QStringLiteral("9"), QStringLiteral("!$&'()*+,;=")},
                                     {QStringLiteral("10"), QStringLiteral("[a]{b}|c^d`e\\f<g>h~i-j_k.l")}}};

QJsonObject post(standin::HttpServer& server, const QString& modulePath, const QString& account, bool rightSign = true)
{
    return standintest::stationPost(server, modulePath, account, kKeys, {}, rightSign);
}

} // namespace

TEST(StationApiStandIn, KeepsRfc3986ReservedCharactersInTheSignedText)
{
    // Values from Python's urllib.parse.quote (safe: the reserved characters) and hmac.
    EXPECT_EQ(StationApiStandIn::signedText("1433145600501", "34567890", QStringLiteral("9"), kKeys),
              "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=34567890&Sign-Method=HMAC-SHA1&TimeStamp=1433145600501"
              "&account=9&captcha=[1]&password=!$&'()*+,;=");
    EXPECT_EQ(StationApiStandIn::expectedSign("1433145600501", "34567890", QStringLiteral("9"), kKeys),
              "NTAwYjZiNjRhZTk2ZWY3ZWU4Y2Q1M2FjMTk0NTE0OTViZjJkZDhiYQ==");
    StationApiStandIn::Keys tenth = kKeys;
    tenth.captcha = QStringLiteral("2468");
    EXPECT_EQ(StationApiStandIn::expectedSign("1433145600502", "45678901", QStringLiteral("10"), tenth),
              "Y2VjNmJmMDdhYTFiM2M2MDQzZjNlYTQ5YTdiZTNjNjc5NDBiZDZiMg==");
}

TEST(StationApiStandIn, ActionsSeeTheSigningAccountAndKeepStatePerAccount)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    StationApiStandIn* station = StationApiStandIn::install(server, kKeys);
    standin::UserState<int> visits;
    int handled = 0;
    station->action(QStringLiteral("community/my"), [&](const StationApiStandIn::Call& call) {
        ++handled;
        const int count = ++visits.of(call.account);
        return HttpResponse::json(QJsonDocument(QJsonObject{{"ret", 0}, {"visits", count}}).toJson());
    });

    EXPECT_EQ(post(server, QStringLiteral("community/my"), QStringLiteral("9")).value("visits").toInt(), 1);
    EXPECT_EQ(post(server, QStringLiteral("community/my"), QStringLiteral("9")).value("visits").toInt(), 2);
    EXPECT_EQ(post(server, QStringLiteral("community/my"), QStringLiteral("10")).value("visits").toInt(), 1);
    EXPECT_EQ(visits.users().size(), 2);

    // A wrong signature is refused before the handler runs; other actions answer from samples.
    const QJsonObject refused = post(server, QStringLiteral("community/my"), QStringLiteral("9"), false);
    EXPECT_EQ(refused.value("ret").toInt(), 1);
    EXPECT_EQ(refused.value("desp").toString(), QStringLiteral("签名校验失败"));
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(post(server, QStringLiteral("travel/main_gallery"), QStringLiteral("10")).value("ret").toInt(-1), 0);
}
