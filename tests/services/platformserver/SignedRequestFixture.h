#pragma once

#include "PlatformTestSupport.h"

#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/RoadsApiStandIn.h"
#include "tools/standin/SecondTermApiStandIn.h"

#include <gtest/gtest.h>

// A signed platform engine on the stand-in's account, person-centre and road routes, with the
// fixed clock, and a check of the last request's signature.
template <typename Engine>
class SignedRequestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platformtest::resetClientState();
        standin::SecondTermApiStandIn::install(server);
        standin::RoadsApiStandIn::install(server);
        ASSERT_TRUE(server.listen());
        engine.setPortNumber(server.port());
        engine.setClock(&platformtest::fixedNow);
    }
    void TearDown() override { platformtest::resetClientState(); }

    QJsonObject lastBody() const { return platformtest::bodyOf(server.lastRequest()); }
    // Whether the last request's "sign" covers its "timestamp" and the business string.
    ::testing::AssertionResult signedWith(const QString& business) const
    {
        const QJsonObject body = lastBody();
        QString why;
        if (standin::PlatformSignatureVerifier::fromSampleData().verify(
                body.value("sign").toString(), body.value("timestamp").toString(), business, &why))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why.toStdString();
    }

    standin::HttpServer server;
    Engine engine{QStringLiteral("127.0.0.1"), 0};
};
