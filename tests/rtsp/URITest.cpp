#include <gtest/gtest.h>

#include <cstring>

#include "CURI.h"
#include "TextHelpers.h"

using namespace rtsp;
using rtsp_test::DecodeText;

TEST(URITest, RtspAddresses)
{
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* path;
        const char* rtsp;
    } cases[] = {
        {"rtsp://192.168.1.20/live", "192.168.1.20", 0, "/live", "rtsp://192.168.1.20/live"},
        {"rtsp://192.168.1.20:554/live", "192.168.1.20", 554, "/live", "rtsp://192.168.1.20:554/live"},
        {"rtsp://[fe80::1]:8554/s", "fe80::1", 8554, "/s", "rtsp://[fe80::1]:8554/s"},
        {"rtsp://h/a/./b/../c", "h", 0, "/a/c", "rtsp://h/a/c"},
        {"rtsp://h/x%41y", "h", 0, "/xAy", "rtsp://h/xAy"},
        {"rtsp://h:65535", "h", 65535, "", "rtsp://h:65535"},
    };
    for (const Case& c : cases) {
        CURI uri;
        EXPECT_GT(DecodeText(uri, c.text), 0) << c.text;
        EXPECT_EQ(uri.m_strScheme, "rtsp");
        EXPECT_EQ(uri.m_strHost, c.host);
        EXPECT_EQ(uri.m_nPort, c.port);
        EXPECT_EQ(uri.m_strPath, c.path);
        EXPECT_EQ(uri.EncodeRTSP(), c.rtsp);
        EXPECT_EQ(uri.Encode(), c.rtsp);
    }
}

TEST(URITest, UserInformationIsKeptButNeverEncoded)
{
    CURI uri;
    ASSERT_GT(DecodeText(uri, "rtsp://ad%20min:p%41ss@cam.local:554/ch1"), 0);
    EXPECT_EQ(uri.m_strUser, "ad min");
    EXPECT_EQ(uri.m_strPassword, "p%41ss");  // stored as written
    EXPECT_EQ(uri.m_strHost, "cam.local");
    EXPECT_EQ(uri.EncodeRTSP(), "rtsp://cam.local:554/ch1");
    EXPECT_EQ(uri.Encode(), "rtsp://cam.local:554/ch1");

    ASSERT_GT(DecodeText(uri, "rtsp://viewer@cam/ch1"), 0);
    EXPECT_EQ(uri.m_strUser, "viewer");
    EXPECT_EQ(uri.m_strPassword, "");
    EXPECT_EQ(uri.Encode(), "rtsp://cam/ch1");
}

TEST(URITest, BadInputFails)
{
    const char* bad[] = {
        "rtsp://h:70000/live",   // port beyond 65535 is refused, not wrapped
        "rtsp://h:99999999999999999999/x",
        "rtsp://u<x:p@h/",       // user byte outside its classes
        "rtsp://h/%4",           // escape without two hex digits
        "rtsp://h%zz/",
        "rtsp://[fe80::1/x",     // no closing bracket
        "rtsp://[fe80::g]/x",
        "//",
        "rtsp",                  // text ends inside the scheme
        "",
        "rtsp://h:-1/live",      // a port is digits only
        "rtsp://h:80x/live",
        "rtsp://u:p@ss@h/live",  // a second "@" would make "ss" the host
        "rtsp://u:p@a/ss@h/live",  // a password with "@" then "/": "a" would be the host
        "rtsp://u:p@a?s@h/live",
        "rtsp://h%00.evil/live", // a control byte in a host
        "rtsp://cam%0d%0aX:1/s",
    };
    for (const char* text : bad) {
        CURI uri;
        EXPECT_LT(DecodeText(uri, text), 0) << text;
    }
}

TEST(URITest, RelativeControlHasNoHost)
{
    CURI uri;
    EXPECT_GT(DecodeText(uri, "trackID=1"), 0);
    EXPECT_TRUE(uri.m_strHost.empty());
    EXPECT_GT(DecodeText(uri, "stream=0"), 0);
    EXPECT_TRUE(uri.m_strHost.empty());
}

TEST(URITest, SipParametersHeadersAndTel)
{
    CURI uri;
    ASSERT_GT(DecodeText(uri, "sip:alice@example.com;transport=tcp;lr?subject=project%20x"), 0);
    EXPECT_EQ(uri.m_strScheme, "sip");
    EXPECT_EQ(uri.m_strUser, "alice");
    EXPECT_EQ(uri.m_strHost, "example.com");
    ASSERT_EQ(uri.m_listParams.size(), 2u);
    EXPECT_EQ(uri.m_listParams[0].m_strName, "transport");
    EXPECT_EQ(uri.m_listParams[0].m_strValue, "tcp");
    EXPECT_FALSE(uri.m_listParams[1].HasValue());
    ASSERT_EQ(uri.m_listHeaders.size(), 1u);
    EXPECT_EQ(uri.m_listHeaders[0].m_strValue, "project x");
    EXPECT_EQ(uri.Encode(), "sip:alice@example.com;transport=tcp;lr?subject=project%20x");

    ASSERT_GT(DecodeText(uri, "sip:bob:secret@example.com"), 0);
    EXPECT_EQ(uri.Encode(), "sip:bob@example.com");

    ASSERT_GT(DecodeText(uri, "tel:+12.34;ext=5"), 0);
    ASSERT_TRUE(uri.m_globalNumber.has_value());
    EXPECT_EQ(uri.m_globalNumber->m_strNumber, "12.34");
    ASSERT_EQ(uri.m_globalNumber->m_listParams.size(), 1u);
    EXPECT_EQ(uri.m_globalNumber->m_listParams[0].m_strName, "ext");
    EXPECT_EQ(uri.m_globalNumber->m_listParams[0].m_strValue, "5");
    EXPECT_EQ(uri.Encode(), "tel:+12.34;ext=5");
}

TEST(URITest, SecondDecodeLeavesNothingOfTheFirst)
{
    CURI uri;
    ASSERT_GT(DecodeText(uri, "sip:a:b@h:5060;x=1?y=2#frag"), 0);
    CURI copy = uri;
    ASSERT_GT(DecodeText(uri, "rtsp://other/p"), 0);
    EXPECT_TRUE(uri.m_strUser.empty());
    EXPECT_TRUE(uri.m_listParams.empty());
    EXPECT_TRUE(uri.m_listHeaders.empty());
    EXPECT_TRUE(uri.m_strFragment.empty());
    EXPECT_EQ(uri.m_nPort, 0);
    EXPECT_EQ(copy.m_strFragment, "frag");  // copies are deep
    EXPECT_EQ(copy.m_listParams.size(), 1u);
}

TEST(URITest, DecodedEscapesAreEscapedAgainOnTheWire)
{
    struct Case {
        const char* text;
        const char* path;
        const char* wire;
    } cases[] = {
        {"rtsp://h/my%20stream", "/my stream", "rtsp://h/my%20stream"},
        {"rtsp://h/a%0D%0ASession:%201", "/a\r\nSession: 1", "rtsp://h/a%0d%0aSession:%201"},
        {"rtsp://h/100%25/x%3Fy%23z", "/100%/x?y#z", "rtsp://h/100%25/x%3fy%23z"},
        {"rtsp://h/caf%C3%A9", "/caf\xC3\xA9", "rtsp://h/caf%c3%a9"},
        {"rtsp://ho%20st/s", "/s", "rtsp://ho%20st/s"},
    };
    for (const Case& c : cases) {
        CURI uri;
        ASSERT_GT(DecodeText(uri, c.text), 0) << c.text;
        EXPECT_EQ(uri.m_strPath, c.path) << c.text;
        EXPECT_EQ(uri.Encode(), c.wire) << c.text;
        EXPECT_EQ(uri.EncodeRTSP(), c.wire) << c.text;
        for (char ch : uri.Encode()) EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << c.text;
    }
    // Parameters, fragments and trailing text are escaped too.
    CURI uri;
    uri.m_strScheme = "sip";
    uri.m_strUser = "a b";
    uri.m_strHost = "h";
    uri.AddParam("x", "1;y=\r\n", false);
    uri.m_strFragment = "f g";
    uri.m_strTrailing = "\x01t";
    EXPECT_EQ(uri.Encode(), "sip:a%20b@h;x=1%3by%3d%0d%0a#f%20g%01t");
}
