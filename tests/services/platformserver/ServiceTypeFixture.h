#pragma once

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUrlQuery>
#include <memory>

// The service-type engine against the platform stand-in on loopback, with the calls of the
// handlers of one request counted.
class ServiceTypeFixture : public ::testing::Test {
protected:
    struct Outcome {
        int completions = 0;
        int errors = 0;
        GWInterfaceReturnResult result;
        platform::Error error;
    };

    void SetUp() override
    {
        standin::StandInApis::installPlatform(server);
        ASSERT_TRUE(server.listen());
        engine = std::make_unique<ZRCivraFirstTermNetworkEngine>(server.host(), server.port());
        savedCity = ZRAppData::shareInstance().currentCityInfo;
        ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990100");
    }
    void TearDown() override { ZRAppData::shareInstance().currentCityInfo = savedCity; }

    ZRCivraFirstTermNetworkEngine::CompletionHandler done()
    {
        return [o = outcome](const GWInterfaceReturnResult& result) {
            ++o->completions;
            o->result = result;
        };
    }
    ZRCivraFirstTermNetworkEngine::ErrorHandler failed()
    {
        return [o = outcome](const platform::Error& error) {
            ++o->errors;
            o->error = error;
        };
    }
    // Waits for the first handler call, then a little longer to see a second one.
    void finish()
    {
        ASSERT_TRUE(testsupport::waitUntil([this] { return outcome->completions + outcome->errors > 0; }));
        testsupport::runEventLoop(30);
        EXPECT_EQ(outcome->completions + outcome->errors, 1);
    }
    void expectSuccess()
    {
        finish();
        EXPECT_EQ(outcome->completions, 1) << outcome->error.description.toStdString();
    }
    void expectError(const QString& description)
    {
        finish();
        ASSERT_EQ(outcome->errors, 1);
        EXPECT_EQ(outcome->error.domain, GWNetworkEngine::ErrorDomain);
        EXPECT_EQ(outcome->error.description, description);
    }

    // Points the engine at a server of its own whose one route answers everything with body.
    void answerEverythingWith(const QByteArray& body)
    {
        other = std::make_unique<standin::HttpServer>();
        other->route(QStringLiteral("/*"),
                     [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        ASSERT_TRUE(other->listen());
        engine = std::make_unique<ZRCivraFirstTermNetworkEngine>(other->host(), other->port());
    }

    // The last request of the server the engine talks to.
    standin::HttpRequest lastRequest() const { return other ? other->lastRequest() : server.lastRequest(); }
    // The query pairs as received, fully decoded, in order.
    QList<QPair<QString, QString>> queryPairs() const { return lastRequest().query.queryItems(QUrl::FullyDecoded); }
    QString field(const QString& key) const { return lastRequest().query.queryItemValue(key, QUrl::FullyDecoded); }
    bool hasField(const QString& key) const { return lastRequest().query.hasQueryItem(key); }

    standin::HttpServer server;
    std::unique_ptr<standin::HttpServer> other;
    std::unique_ptr<ZRCivraFirstTermNetworkEngine> engine;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    ZRCityInfo savedCity;
};
