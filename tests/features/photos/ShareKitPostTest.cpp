// The share kit's direct post to the social networks, against the stand-in's post address:
// authorisations kept with their expiry, a post with every token (200), one the server refuses
// (its code), none without networks, and revoking.
#include "platform/CredentialStore.h"
#include "platform/ShareService.h"
#include "tests/features/FeatureStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

// Runs the shared share kit against a local server, as one sequence in which later steps rely on
// what earlier ones stored. Tokens and expiry times go straight into the credential store, posts
// pass through a helper that waits for the answer code, and the server's record of received posts
// shows what really arrived. The kit and the store are shared and outlive the test, so the end
// restores the address and clock and revokes what is left.
TEST(ShareKitPost, PostsTextAndPictureToAuthorisedNetworksAndAnswersWithTheServersCode)
{
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos = standin::PhotoApiStandIn::install(servers.platform);
    platform::ShareService& kit = platform::ShareService::shared();
    // Kept so that the last lines can put it back for whoever uses the shared kit next.
    const QUrl address = kit.postAddress();
    kit.setPostAddress(QUrl(QStringLiteral("http://127.0.0.1:%1/standin/social/post").arg(servers.platform.port())));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A frozen clock makes expiry exact: offsets added to the same moment stay ahead or behind
    // however long the waits below take.
    kit.setCurrentDateSource([now] { return now; });
    platform::CredentialStore& store = platform::CredentialStore::shared();
    // Stores the token and its expiry as ISO text under the kit's own keys. The text drops
    // milliseconds, yet an offset of -1 still lies before the frozen time and 3600 after it.
    const auto authorise = [&](const QString& network, const QString& token, qint64 seconds) {
        store.setSecret(platform::ShareService::tokenKey(network), token);
        store.setSecret(platform::ShareService::expiryKey(network), now.addSecs(seconds).toString(Qt::ISODate));
    };
    authorise(platform::ShareService::MicroblogNetwork, QStringLiteral("standin-token-1"), 3600);
    authorise(platform::ShareService::DoubanNetwork, QStringLiteral("standin-token-2"), 3600);
    authorise(platform::ShareService::SecondMicroblogNetwork, QStringLiteral("standin-token-3"), -1);
    EXPECT_TRUE(kit.isOauthAndTokenNotExpired(platform::ShareService::MicroblogNetwork));
    EXPECT_FALSE(kit.isOauthAndTokenNotExpired(platform::ShareService::SecondMicroblogNetwork)); // expired

    // Turns the callback into a return value by waiting until it has fired. Without an answer the
    // result is -1, which matches neither 200 nor 401.
    const auto post = [&](const QStringList& networks) {
        std::optional<int> code;
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        kit.postDirectly(QStringLiteral("雨后的公园"), image, networks, nullptr, [&](int answer) { code = answer; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    };
    EXPECT_EQ(post({platform::ShareService::MicroblogNetwork, platform::ShareService::DoubanNetwork}), 200);
    ASSERT_EQ(photos->socialPosts().size(), 1);
    const auto taken = photos->socialPosts().first();
    EXPECT_EQ(taken.networks, (QStringList{"microblog", "douban"}));
    EXPECT_EQ(taken.text, QStringLiteral("雨后的公园"));
    // QBuffer needs a modifiable array that outlives it, hence the copy. Only the decoded size is
    // compared, not the encoded bytes.
    QByteArray jpeg = taken.image;
    QBuffer buffer(&jpeg);
    EXPECT_EQ(QImageReader(&buffer).read().size(), QSize(64, 48));

    // A token the server does not know: its code, not 200. No networks: not 200, nothing sent.
    authorise(platform::ShareService::DoubanNetwork, QStringLiteral("forged"), 3600);
    EXPECT_EQ(post({platform::ShareService::DoubanNetwork}), 401);
    EXPECT_NE(post({}), 200);
    // Still the one post from the start: neither the refused nor the empty call was recorded.
    EXPECT_EQ(photos->socialPosts().size(), 1);

    // Set only by a 200, and awaited before the store is read, because the answer arrives through
    // a callback.
    bool revoked = false;
    kit.revoke(platform::ShareService::MicroblogNetwork, [&](int code) { revoked = code == 200; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return revoked; }));
    EXPECT_FALSE(kit.isOauthAndTokenNotExpired(platform::ShareService::MicroblogNetwork));
    EXPECT_TRUE(store.secret(platform::ShareService::tokenKey(platform::ShareService::MicroblogNetwork)).isEmpty());

    // The first network was revoked above; these two still have credentials in the shared store.
    for (const QString& network :
         {platform::ShareService::DoubanNetwork, platform::ShareService::SecondMicroblogNetwork})
        kit.revoke(network, {});
    kit.setPostAddress(address);
    // Replaces the lambda holding the frozen time, which would otherwise go on deciding expiry in
    // later tests.
    kit.setCurrentDateSource([] { return QDateTime::currentDateTimeUtc(); });
}
