// The station stand-in: its own escaping of the signed text, and actions registered by the API
// that see the account a request was signed for and keep state per account.
#include "tools/standin/StationApiStandIn.h"
#include "StationPost.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioApiStandIn.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/UserState.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using standin::HttpResponse;
using standin::StationApiStandIn;

namespace {

// The captcha's brackets and the password of account 9 are characters RFC 3986 reserves, so an
// encoder that escapes them changes the signed text. The password of account 10 mixes in
// characters outside that set, such as braces, the pipe and the backslash, and unreserved ones
// such as the tilde.
const StationApiStandIn::Keys kKeys{QStringLiteral("0123456789abcdef0123456789abcdef"),
                                    QStringLiteral("[1]"),
                                    {{QStringLiteral("9"), QStringLiteral("!$&'()*+,;=")},
                                     {QStringLiteral("10"), QStringLiteral("[a]{b}|c^d`e\\f<g>h~i-j_k.l")}}};

// Posts a form (user_id and the fields, "&"-joined) to the action, signed for account as the station expects it.
QJsonObject post(standin::HttpServer& server, const QString& modulePath, const QString& account, bool rightSign = true,
                 const QByteArray& fields = {})
{
    // A leading "&" is dropped before parsing, so "&channel_id=101" and "channel_id=101" give the
    // same form. With no fields the query is empty and stationPost still adds user_id.
    return standintest::stationPost(server, modulePath, account, kKeys,
                                    QUrlQuery(QString::fromUtf8(fields.startsWith('&') ? fields.mid(1) : fields)),
                                    rightSign);
}

} // namespace

// The signed text joins its pairs in ASCII order of their names, which puts the capitalised header
// names before account, captcha and password. The reserved characters of the captcha and password
// stand in it unescaped, even "&" and "=".
TEST(StationApiStandIn, KeepsRfc3986ReservedCharactersInTheSignedText)
{
    // Values from Python's urllib.parse.quote (safe: the reserved characters) and hmac.
    EXPECT_EQ(StationApiStandIn::signedText("1433145600501", "34567890", QStringLiteral("9"), kKeys),
              "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=34567890&Sign-Method=HMAC-SHA1&TimeStamp=1433145600501"
              "&account=9&captcha=[1]&password=!$&'()*+,;=");
    EXPECT_EQ(StationApiStandIn::expectedSign("1433145600501", "34567890", QStringLiteral("9"), kKeys),
              "NTAwYjZiNjRhZTk2ZWY3ZWU4Y2Q1M2FjMTk0NTE0OTViZjJkZDhiYQ==");
    // Works on a copy, as kKeys is shared by the tests. The captcha, time stamp, nonce and account
    // all differ from the first case, and this password has characters that do need escaping.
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
    // The handler holds handled and visits by reference; both are locals that outlive the last
    // post of this test.
    station->action(QStringLiteral("community/my"), [&](const StationApiStandIn::Call& call) {
        ++handled;
        // The count starts at 0 for an account not seen before and of() hands out the stored value
        // itself, so the increment lasts until the next call: account 9 gets 1, then 2, and
        // account 10 starts again at 1.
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
    // Three accepted posts came before the refused one, so a count of 4 would mean the handler ran
    // for it.
    EXPECT_EQ(handled, 3);
    // The default of -1 matters: with a plain toInt() an answer without "ret" would read as 0 and
    // pass for a success.
    EXPECT_EQ(post(server, QStringLiteral("travel/main_gallery"), QStringLiteral("10")).value("ret").toInt(-1), 0);
}

TEST(StationApiStandIn, AnAccountRegisteredWithThePlatformSignsInAsWell)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    StationApiStandIn::install(server, kKeys);
    // Only the client's copy of the keys knows account 8101. The station was installed with kKeys,
    // so the first answer is a refusal although the post is signed consistently.
    StationApiStandIn::Keys withNewcomer = kKeys;
    withNewcomer.passwords.insert(QStringLiteral("8101"), QStringLiteral("pass8101"));
    const auto answer = [&] {
        return standintest::stationPost(server, QStringLiteral("travel/main_gallery"), QStringLiteral("8101"),
                                        withNewcomer, {});
    };
    EXPECT_EQ(answer().value("desp").toString(), QStringLiteral("签名校验失败"));
    // The call is static and names no server or station, yet the station already running accepts
    // the same post right after it.
    StationApiStandIn::addRegisteredAccount(QStringLiteral("8101"), QStringLiteral("pass8101"));
    EXPECT_EQ(answer().value("ret").toInt(-1), 0);
}

TEST(StationApiStandIn, LiveRadioActionsNameThisServersStreamsAndRefuseUnknownChannels)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::AudioApiStandIn::install(server, *StationApiStandIn::install(server, kKeys));
    const QString account = QStringLiteral("9");
    const QString base = server.baseUrl().toString();

    const QJsonArray channels =
        post(server, QStringLiteral("audio/live_recom"), account).value("data").toObject().value("channels").toArray();
    ASSERT_EQ(channels.size(), 6);
    // Stream numbers follow the list order and start at 1, so the channel at index 0 must point to
    // /live/live1/playlist.m3u8 on this server.
    for (qsizetype i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(channels.at(i).toObject().value("live").toString(),
                  QStringLiteral("%1/live/live%2/playlist.m3u8").arg(base).arg(i + 1));
    }

    const QJsonObject detail = post(server, QStringLiteral("audio/live_detail"), account, true, "&channel_id=101");
    EXPECT_EQ(detail.value("ret").toInt(-1), 0);
    const QJsonObject data = detail.value("data").toObject();
    EXPECT_EQ(data.value("channel_id").toString(), QStringLiteral("101"));
    EXPECT_FALSE(data.value("coupon_id").toString().isEmpty());
    EXPECT_TRUE(data.value("coupon_pic").toString().startsWith(base));
    // Counts the programmes whose status is the string "1"; a numeric 1 would read as an empty
    // string and not count. Exactly one may be on air.
    int onAir = 0;
    for (const QJsonValue& programme : data.value("program_list").toArray())
        onAir += programme.toObject().value("status").toString() == QLatin1String("1");
    EXPECT_EQ(onAir, 1);
    // One channel has no listener count.
    int withoutPlays = 0;
    // Asks for the detail of each listed channel, so a channel that is listed but has no detail
    // fails here with its id in the message.
    for (const QJsonValue& listed : channels) {
        const QByteArray id = listed.toObject().value("channel_id").toString().toUtf8();
        const QJsonObject answer =
            post(server, QStringLiteral("audio/live_detail"), account, true, "&channel_id=" + id);
        EXPECT_EQ(answer.value("ret").toInt(-1), 0) << id.constData();
        withoutPlays += !answer.value("data").toObject().contains("plays");
    }
    EXPECT_EQ(withoutPlays, 1);

    // An id that is not listed and a form without channel_id get the same refusal.
    for (const QByteArray& fields : {QByteArray("&channel_id=999"), QByteArray()}) {
        const QJsonObject refused = post(server, QStringLiteral("audio/live_detail"), account, true, fields);
        EXPECT_EQ(refused.value("ret").toInt(), 1) << fields.constData();
        EXPECT_EQ(refused.value("desp").toString(), QStringLiteral("频道不存在"));
    }
    // A play report is accepted with an id and refused without one, though both posts carry a
    // type.
    EXPECT_EQ(post(server, QStringLiteral("audio/play"), account, true, "&id=101&type=1").value("ret").toInt(-1), 0);
    EXPECT_EQ(post(server, QStringLiteral("audio/play"), account, true, "&type=1").value("ret").toInt(), 1);
}
