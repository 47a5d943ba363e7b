/*
 * Checks how free text on the share page turns into a list of mobile numbers and what is sent for
 * it. One test calls the static splitting and classifying functions directly. The others start
 * from a page pushed with a logged-in user, change its text by typing or by picking a contact, and
 * call the send handler where a request matters. Outcomes are read from the text view, tips,
 * alerts and the requests recorded by the test servers.
 */
#include "features/home/ZRShareFriendViewController.h"
#include "platform/AlertView.h"
#include "tests/features/FeatureStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString SharePath = QStringLiteral("/civra-api-client-other/civra/service/share");
// A non-breaking space is dropped from inside a number, while an ordinary space splits it: "138",
// this character and "0013" join up, but "139 0000 0001" falls into three pieces.
const QString Nbsp = QString(QChar(0x00A0));

class ShareFriend : public ::testing::Test {
protected:
    // The members are built before this body runs, so the servers and the window already exist
    // when the page is created and pushed.
    ShareFriend()
    {
        ZRAppData::shareInstance().isLogin = true;
        ZRAppData::shareInstance().userInfo->mobile = "13900000001";
        page = new ZRShareFriendViewController;
        window.push(page);
    }

    QList<platform::AlertView*> alerts() const { return window.window.findChildren<platform::AlertView*>(); }

    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    ZRShareFriendViewController* page = nullptr;
};

} // namespace

TEST(ZRShareFriendViewController, ClassifiesEachPieceOfTheNumbers)
{
    // In the first row the semicolon separates two numbers, and the hyphens, brackets and
    // non-breaking space vanish from within them. "12345" has five digits, enough to be reported
    // as invalid and not ignored. Eleven digits starting with 23, ten digits starting with 139 and
    // twelve digits are invalid too.
    const struct {
        QString text;
        QStringList valid;
        QStringList invalid;
    } cases[] = {
        {"139-0000-0001;(138)0013" + Nbsp + "8000", {"13900000001", "13800138000"}, {}},
        {"139 0000 0001", {}, {}}, // pieces of 4 digits or fewer are ignored
        {"张三: 13900000001;李四: 12345", {"13900000001"}, {"12345"}},
        {"23900000001,1390000000", {}, {"23900000001", "1390000000"}},
        {"139000000012", {}, {"139000000012"}},
        {"abc;1234", {}, {}},
    };
    for (const auto& c : cases) {
        QStringList valid, invalid;
        for (const QString& piece : ZRShareFriendViewController::numberPieces(c.text)) {
            // A piece of any other kind enters neither list, which is how "abc;1234" leaves both
            // empty.
            const int kind = ZRShareFriendViewController::phoneNumberType(piece);
            if (kind == ZRShareFriendViewController::Valid)
                valid << piece;
            else if (kind == ZRShareFriendViewController::Invalid)
                invalid << piece;
        }
        // List comparison also checks order and duplicates, so pieces must come out in the order
        // they were typed.
        EXPECT_EQ(valid, c.valid) << c.text.toStdString();
        EXPECT_EQ(invalid, c.invalid) << c.text.toStdString();
    }
    EXPECT_EQ(ZRShareFriendViewController::phoneNumberType(""), ZRShareFriendViewController::Ignored);
}

TEST_F(ShareFriend, SendsTheValidNumbersJoinedByCommas)
{
    EXPECT_EQ(page->contactTextView()->text(), ZRShareFriendViewController::Placeholder);
    page->contactTextView()->setText("139-0000-0001;138" + Nbsp + "0013" + Nbsp + "8000");
    page->sendButtonTouched();
    // The tip comes after the send, so waiting for it lets the request be recorded before it is
    // counted. On failure the message prints the tips on show and the number of requests.
    ASSERT_TRUE(featuretest::waitForTip(&window.window, "已向2位好友发送邀请短信"))
        << featuretest::tipTexts(&window.window).join("/").toStdString() << servers.requestsTo(SharePath).size();
    const auto sent = servers.requestsTo(SharePath);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.at(0).body).object();
    EXPECT_EQ(body.value("beinvitor").toString(), "13900000001,13800138000");
    EXPECT_EQ(body.value("invitor").toString(), "13900000001");
    EXPECT_EQ(body.value("share_type").toString(), "1");
    testsupport::saveWidgetPicture(page->view(), "share-friends");
}

TEST_F(ShareFriend, InvalidOrMissingNumbersSendNothing)
{
    // One valid number stands beside two bad ones, of five and nine digits; the bad ones hold back
    // the whole batch.
    page->contactTextView()->setText("13900000001;12345;139000000");
    page->sendButtonTouched();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0)->title(), "以下是无效号码");
    EXPECT_EQ(alerts().at(0)->message(), "12345;139000000");
    alerts().at(0)->dismissWithClickedButtonIndex(0);
    testsupport::processEvents();

    // Three pieces of at most four digits are ignored, leaving neither a valid nor an invalid
    // number, so a tip appears in place of the alert.
    page->contactTextView()->setText("139 0000 0001");
    page->sendButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, "分享失败,请添加有效的联系人号码"));
    // Covers both attempts above, since the recorded requests were not cleared in between.
    EXPECT_TRUE(servers.requestsTo(SharePath).isEmpty());
}

TEST_F(ShareFriend, APickedPersonAddsEachPhone)
{
    platform::Contact person;
    person.familyName = "张";
    person.givenName = "三";
    // The empty entry is skipped; the other two become "name: phone;" with the phone written as
    // stored. The first pick also replaces the placeholder text.
    person.phoneNumbers = {"139-0000-0001", "", "138 0013 8000"};
    page->didSelectPerson(person);
    EXPECT_EQ(page->contactTextView()->text(), "张三: 139-0000-0001;张三: 138 0013 8000;");
    // Typed text is kept on the next pick, with a semicolon put between it and the added entry.
    page->contactTextView()->setText("13700000000");
    person.phoneNumbers = {"13900000001"};
    page->didSelectPerson(person);
    EXPECT_EQ(page->contactTextView()->text(), "13700000000;张三: 13900000001;");
}
