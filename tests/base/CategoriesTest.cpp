// Digests, HMACs, Base64, triple DES and escaping against values computed with Python's
// hashlib/hmac/base64, the openssl command line (des-ede3, ECB, PKCS#7) and RFC 2202.
#include "base/Base64Additions.h"
#include "base/QNBase64.h"
#include "base/QNColorTools.h"
#include "base/QNHash.h"
#include "base/QNLog.h"
#include "base/QNStringTools.h"
#include "base/TripleDESCipher.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table. The value is held as a function, so it is computed inside the loop, under
// the trace that names the row.
struct Vector {
    const char* name;
    std::function<QString()> actual;
    const char* expected;
};

// Exactly 24 ASCII characters, the length triple DES needs for its three 8-byte keys. A shorter
// key gives an empty result, and a longer one is cut to this length.
const QString kDesKey = QStringLiteral("standin-des-key-24-bytes");

} // namespace

TEST(Categories, OutputFormsMatchIndependentlyComputedValues)
{
    const QString zh = QStringLiteral("中文abc");
    // Some rows pin down less obvious results. The station sign encodes the 40 hex characters of
    // the digest, not its 20 raw bytes, which gives 56 Base64 characters. Encrypting "12345678"
    // yields two blocks, and the second equals the whole result for empty text, as both encrypt
    // the same block of padding. Escaping drops blanks and tabs at the ends, but a line break at
    // the end stays and becomes %0A.
    const Vector vectors[] = {
        {"md5 empty", [] { return QNHash::md5String(""); }, "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5 abc", [] { return QNHash::md5String("abc"); }, "900150983cd24fb0d6963f7d28e17f72"},
        {"md5 utf-8", [&] { return QNHash::md5String(zh); }, "28251344f0303f110929e0bae4d2bd03"},
        {"md5 stops at a zero byte", [] { return QNHash::md5String(QString::fromLatin1("abc\0def", 7)); },
         "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1 abc", [] { return QNHash::sha1String("abc"); }, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"sha1 utf-8", [&] { return QNHash::sha1String(zh); }, "b0168f4a008851a740690247c3be00745f49cb7e"},
        {"sha256 abc", [] { return QNHash::sha256String("abc"); },
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"sha512 utf-8", [&] { return QNHash::sha512String(zh); },
         "45b60d85e4a5ddb7fa674f4b94cf7652327ba2809bc804727caa4638888c08eb2cd67f0085bfdbd1388ed39585cb7b42591e942492d3c"
         "ad092054a480cdf6991"},
        {"hmac-sha1 RFC 2202 case 1",
         [] { return QNHash::hmacSHA1StringWithKey("Hi There", QString(20, QChar(0x0b))); },
         "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"hmac-sha1 utf-8", [&] { return QNHash::hmacSHA1StringWithKey(zh, "key"); },
         "a2a938712ae5d64411206691d2750f0eff1c7efa"},
        {"hmac-sha256 utf-8 key", [] { return QNHash::hmacSHA256StringWithKey("abc", QStringLiteral("密钥")); },
         "03064ffd2da3671dc0e9d491a88fe31ab52ae0905e789b9b46475fce3e1011c6"},
        {"hmac-sha512 empty text", [] { return QNHash::hmacSHA512StringWithKey("", "key"); },
         "84fa5aa0279bbc473267d05a53ea03310a987cecc4c1535ff29b6d76b8f1444a728df3aadb89d4a9a6709e1998f373566e8f824a8ca93"
         "b1821f0b69bc2a2f65e"},
        {"station sign: base64 of the hex hmac",
         [] { return QNBase64::base64encode(QNHash::hmacSHA1StringWithKey("a=1&b=2", "secret")); },
         "ZDBkYWYzYTM2YzE1NmIwZjA5YjIzOTg2N2FjMWRjNjY1ZTFlMGU0ZQ=="},
        {"hex of bytes",
         [] {
             // The first byte is below 0x10 to show that its leading zero is kept: 0x0a gives
             // "0a", not "a".
             const unsigned char b[] = {0x0a, 0xff};
             return QNHash::stringFromBytes(b, 2);
         },
         "0aff"},
        {"hex of a negative count",
         [] {
             // A count of -1 must give empty text without reading the array.
             const unsigned char b[] = {1};
             return QNHash::stringFromBytes(b, -1);
         },
         ""},
        {"base64 one byte", [] { return QNBase64::base64encode("a"); }, "YQ=="},
        {"base64 two bytes", [] { return QNBase64::base64encode("ab"); }, "YWI="},
        {"base64 four bytes", [] { return QNBase64::base64encode("abcd"); }, "YWJjZA=="},
        {"base64 utf-8", [&] { return QNBase64::base64encode(zh); }, "5Lit5paHYWJj"},
        {"base64 of empty data", [] { return Base64Additions::base64StringFromData({}, 0); }, ""},
        {"3des empty", [] { return TripleDESCipher::TripleDES("", TripleDESCipher::Encrypt, kDesKey); },
         "joiH/9DCAyE="},
        {"3des a whole block adds a padding block",
         [] { return TripleDESCipher::TripleDES("12345678", TripleDESCipher::Encrypt, kDesKey); },
         "V8Ax0BQAKQKOiIf/0MIDIQ=="},
        {"3des utf-8",
         [] { return TripleDESCipher::TripleDES(QStringLiteral("password中"), TripleDESCipher::Encrypt, kDesKey); },
         "h3tAYDH8TlFRQpxGmz26yA=="},
        {"3des key longer than 24 bytes uses its first 24",
         [] { return TripleDESCipher::TripleDES("", TripleDESCipher::Encrypt, kDesKey + "-ignored"); }, "joiH/9DCAyE="},
        {"3des key too short", [] { return TripleDESCipher::TripleDES("x", TripleDESCipher::Encrypt, "short"); }, ""},
        {"escape blanks", [] { return QNStringTools::trimSpaceAndEncoding(" a b "); }, "a%20b"},
        {"escape keeps reserved and existing escapes",
         [] { return QNStringTools::trimSpaceAndEncoding(QStringLiteral("\thttp://h/路?q=a b&x=%20#f\t")); },
         "http://h/%E8%B7%AF?q=a%20b&x=%20#f"},
        {"escape a lone percent and quotes",
         [] { return QNStringTools::trimSpaceAndEncoding(QStringLiteral("50% \"x\"<{|}>")); },
         "50%25%20%22x%22%3C%7B%7C%7D%3E"},
        {"escape keeps line breaks inside", [] { return QNStringTools::trimSpaceAndEncoding("a\n"); }, "a%0A"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.name);
        // The expected text is read as UTF-8, and a failed comparison does not stop the rows after
        // it.
        EXPECT_EQ(v.actual(), QString::fromUtf8(v.expected));
    }
}

// base64decode returns an optional, so failure is distinct from empty text: "" decodes to an empty
// string that is present, while a line break inside the text or a character outside the alphabet
// gives no value at all.
TEST(Categories, Base64DecodingIsStrict)
{
    EXPECT_EQ(QNBase64::base64decode("5Lit5paHYWJj"), QStringLiteral("中文abc"));
    EXPECT_EQ(QNBase64::base64decode(""), QString(""));
    EXPECT_FALSE(QNBase64::base64decode("YWJj\nZA==").has_value());
    EXPECT_FALSE(QNBase64::base64decode("YW*j").has_value());
    EXPECT_FALSE(QNBase64::base64decode("/w==").has_value()); // 0xff is not UTF-8
    // The ciphertext is the one from the encryption table. It holds 16 bytes, and decrypting has
    // to drop the 5 bytes of padding that follow the 11 bytes of text.
    EXPECT_EQ(TripleDESCipher::TripleDES("h3tAYDH8TlFRQpxGmz26yA==", TripleDESCipher::Decrypt, kDesKey),
              QStringLiteral("password中"));
}

TEST(Categories, ColoursFromHexText)
{
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    struct Case {
        const char* text;
        QColor expected;
    };
    // Surrounding blanks and a leading # are dropped, then six characters must remain. Three,
    // seven or eight of them, as in "#fff", "ff00000" and "0xff0000", give white. With six, each
    // pair is read as far as its digits are valid: "gg" counts as 0 and "1g" as 1.
    const Case cases[] = {
        {"#ff0000", red},
        {"ff0000", red},
        {" #ff0000\n", red},
        {"#fff", Qt::white},
        {"0xff0000", Qt::white},
        {"ff00000", Qt::white},
        {"gg0000", QColor::fromRgbF(0, 0, 0, 1)},
        {"1g0000", QColor::fromRgbF(1 / 255.0f, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares the packed 8-bit channels, because QColor's own equality also looks at the
        // colour spec and the finer stored components, which can differ for the same visible
        // colour.
        EXPECT_EQ(QNColorTools::colorWithHexString(c.text).rgba(), c.expected.rgba());
    }
}

TEST(Categories, ConsoleDescriptionsShowTextAsItIs)
{
    // The keys come out sorted whatever order they were given in: n (U+006E) stands before 城
    // (U+57CE). A comma separates the entries and none follows the last.
    EXPECT_EQ(QNLog::dictionaryDescription({{"城市", "临溪"}, {"n", 1}}), "{\n\tn = 1,\n\t城市 = 临溪\n}");
    // A nested array is written with the same form and no indentation, unlike dictionary entries,
    // which start with a tab.
    EXPECT_EQ(QNLog::arrayDescription({"甲", QVariantList{"乙"}}), "[\n甲,\n[\n乙\n]\n]");
    EXPECT_EQ(QNLog::dictionaryDescription({}), "{\n}");
    EXPECT_EQ(QNLog::arrayDescription({}), "[\n]");
}

TEST(QNStringTools, PlayerDurationTextsCutToWholeSeconds)
{
    // Fractions are cut, not rounded, so 3599.99 stays at 59:59 and does not turn into an hour.
    // The hour field appears from 3600 on: 7384 is 2 * 3600 + 3 * 60 + 4, hence 02:03:04. A
    // negative duration shows as 00:00.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"},       {59.9, "00:59"},      {61, "01:01"},      {3599, "59:59"},     {3599.99, "59:59"},
        {3600, "01:00:00"}, {3661.5, "01:01:01"}, {7384, "02:03:04"}, {36000, "10:00:00"}, {-4, "00:00"},
    };
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(QNStringTools::playerDurationText(duration), QLatin1String(text)) << duration;
}
