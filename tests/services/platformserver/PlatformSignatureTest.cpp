// The request signature and the cipher against values computed with the openssl command line
// and Python's hashlib, base64 and urllib for these fixed keys, timestamps and texts.
#include "PlatformTestSupport.h"

#include "services/platformserver/ZRAppNetworkEngine.h"
#include "tools/standin/PlatformSignatureVerifier.h"

#include <gtest/gtest.h>

namespace {

// The digest test below hashes a text that opens with this same value, followed by a dollar sign
// and a timestamp, so changing it here means computing that digest and all the expected signatures
// again.
const QString kMD5Key = QStringLiteral("k-md5-0001");
// Exactly 24 characters of one byte each, the shortest length that still gives a signature; the
// last test shows that a shorter key gives none.
const QString kDESKey = QStringLiteral("0123456789abcdefghijklmn");

// signWithTimestamp takes no key argument, so the fixture puts both keys into the shared
// credential store before each test. The teardown puts the sample keys back, because the store
// outlives the test and later tests would otherwise sign with these.
class PlatformSignatureTest : public ::testing::Test {
protected:
    void SetUp() override { platformtest::setSigningKeys(kMD5Key, kDESKey); }
    void TearDown() override { platformtest::resetClientState(); }
};

} // namespace

TEST_F(PlatformSignatureTest, SignaturesMatchIndependentlyComputedValues)
{
    // The expected signatures are Base64 text after percent encoding, so %2B, %2F and %3D stand
    // for plus, slash and equals. Rows two and three differ by one second only, which shows that
    // the timestamp is part of what is signed.
    const struct {
        const char* timestamp;
        const char* business;
        const char* sign;
    } rows[] = {
        {"2026-12-16 09:30:00", "", "prU3hAvZSIfXlLsLQ80AxHGHQFOgj9ihLtG9j9KJUyp43QLZMHquKMXjZDYZ1nCfOGa6YyVMuzY%3D"},
        {"2026-12-16 09:30:00", "unknown$IMSI-1$IMSI-1",
         "prU3hAvZSIfXlLsLQ80AxNsN37wj68y06gBKuVFYicCEqkbemfJuB%2FWXXpbbWBWXpWvT4vcRIME%3D"},
        {"2026-12-16 09:30:01", "unknown$IMSI-1$IMSI-1",
         "prU3hAvZSIfXlLsLQ80AxHZ3r5DTD5TTxTN5cPsxasZkArTDmNepf7icQec7TEdFoEW3VdrGTTM%3D"},
        {"2026-12-16 09:30:00", "-1$7",
         "prU3hAvZSIfXlLsLQ80AxFWKXO1C%2Bz%2F5wZ%2B%2FiO5lUXjRX0Tw%2FmRG5Q6EJaCQEmziCwy5WEl0dMQ%3D"},
        {"2026-01-02 03:04:05", "13800000001$A1B2$A1B2",
         "wzki6iPP%2FQg0SkuoEJrzni0CKV%2BpSbJwrd4R5Q1XQSTUtEychkwTESQpU%2BQidJRVjni%2FuGCYqNM%3D"},
    };
    // The verifier holds the same two keys as the client, so each row is checked twice: against
    // the fixed text and by the server's side of the protocol.
    const standin::PlatformSignatureVerifier server(kMD5Key, kDESKey);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.business);
        const QString sign =
            ZRAppNetworkEngine::signWithTimestamp(QString::fromUtf8(row.timestamp), QString::fromUtf8(row.business));
        EXPECT_EQ(sign, QString::fromLatin1(row.sign));
        EXPECT_TRUE(server.verify(sign, QString::fromUtf8(row.timestamp), QString::fromUtf8(row.business)));
    }
    // A null QString and an empty one must sign alike, so callers may pass either when a request
    // has no business string.
    EXPECT_EQ(ZRAppNetworkEngine::signWithTimestamp(QStringLiteral("2026-12-16 09:30:00"), QString()),
              ZRAppNetworkEngine::signWithTimestamp(QStringLiteral("2026-12-16 09:30:00"), QStringLiteral("")))
        << "no business string signs the key and the timestamp only";
}

TEST_F(PlatformSignatureTest, CipherAndDigestMatchIndependentlyComputedValues)
{
    // The cipher works on 8-byte blocks and always pads. Eight bytes of text therefore give 16
    // bytes, or 24 Base64 characters, while the empty text gives 8 bytes, or 12 characters. The
    // third row has 9 bytes in UTF-8, two characters of three bytes and three of one, and so needs
    // two blocks.
    const struct {
        const char* plain;
        const char* base64;
    } rows[] = {
        {"", "xGxf4VWHZOM="}, // one block of padding
        {"12345678", "nUik+qHfeaPEbF/hVYdk4w=="}, // a whole extra block
        {"密码abc", "mlb7ZTP6YQJRk9Fbptk1Vw=="},
        {"pass word!", "kogcAi85hDvj+rmdBEGk4w=="},
    };
    // With 0 as its second argument the call encrypts and returns plain Base64, without the
    // percent encoding that a signature gets.
    for (const auto& row : rows)
        EXPECT_EQ(ZRAppNetworkEngine::TripleDES(QString::fromUtf8(row.plain), 0, kDESKey),
                  QString::fromLatin1(row.base64))
            << row.plain;
    EXPECT_EQ(ZRAppNetworkEngine::md5(QStringLiteral("k-md5-0001$2026-12-16 09:30:00")),
              QStringLiteral("e7f529c727e1076a321f83e15790a874"));
    EXPECT_EQ(ZRAppNetworkEngine::md5(QStringLiteral("城市")), QStringLiteral("f7d29dfae05b5d049b64b040b14d9a00"));
}

TEST_F(PlatformSignatureTest, AKeyShorterThan24BytesGivesAnEmptySignature)
{
    // Only the cipher key changes, to 9 bytes, so the empty result can come from its length alone.
    platformtest::setSigningKeys(kMD5Key, QStringLiteral("short-key"));
    EXPECT_EQ(ZRAppNetworkEngine::signWithTimestamp(QStringLiteral("2026-12-16 09:30:00"), QString()), QString());
}
