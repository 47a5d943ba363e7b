#include "platform/HttpOperation.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

TEST(HttpOperation, ErrorDescriptionNamesTheAddressWithoutItsQuery)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/fail"),
                 [](const standin::HttpRequest&) { return standin::HttpResponse::text("no", 500); });

    QUrl url(server.baseUrl().toString() + QStringLiteral("/fail"));
    url.setQuery(QStringLiteral("app_key=KEY123&sign=SIGN456"));
    auto* operation = new platform::HttpOperation(QNetworkRequest(url), "GET", QByteArray());
    platform::Error error;
    int ends = 0;
    operation->addCompletionHandler([&](platform::HttpOperation*) { ++ends; },
                                    [&](platform::HttpOperation*, const platform::Error& e) {
                                        ++ends;
                                        error = e;
                                    });
    QNetworkAccessManager manager;
    operation->start(&manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_FALSE(error.description.contains(QStringLiteral("KEY123")));
    EXPECT_FALSE(error.description.contains(QStringLiteral("SIGN456")));
}

TEST(HttpOperation, ALostNetworkIsDescribedAsOfflineOtherFailuresKeepQtsText)
{
    using platform::HttpOperation;
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(QNetworkReply::NetworkSessionFailedError, QStringLiteral("x")),
              HttpOperation::OfflineDescription);
    EXPECT_EQ(
        HttpOperation::descriptionForNetworkError(QNetworkReply::TemporaryNetworkFailureError, QStringLiteral("x")),
        QStringLiteral("The Internet connection appears to be offline."));
    EXPECT_EQ(
        HttpOperation::descriptionForNetworkError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")),
        QStringLiteral("refused"));
}
