// App items: the photo arguments text and the two key sets.
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRAppItem.h"
#include "services/platformserver/ZRHomePageAppItem.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

// Keys are matched without regard to case and pairs are split at commas. In
// "actioncategory:1,actioncategory:4:9" the later pair replaces the 1, and what follows the second
// colon is dropped, which leaves "4". Unknown keys and a key without a value still give a record
// with empty fields; the empty text gives no record.
TEST(ZRAppItem, PhotoArgumentsAreReadFromKeyValuePairs)
{
    const struct {
        const char* text;
        bool record;
        const char* category;
        const char* subject;
    } cases[] = {
        {"ActionCategory:5", true, "5", ""},
        {"activitysubject:7,actioncategory:2", true, "2", "7"},
        {"actioncategory:1,actioncategory:4:9", true, "4", ""},
        {"x:1", true, "", ""},
        {"actioncategory", true, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto item = platform::RecordMapper::fromJson<ZRAppItem>(QJsonObject{{"parMapString", c.text}});
        // This has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_EQ(item.raruzudOvoArguments.has_value(), c.record);
        if (c.record) {
            EXPECT_EQ(item.raruzudOvoArguments->actionCategory, QString::fromLatin1(c.category));
            EXPECT_EQ(item.raruzudOvoArguments->activitySubject, QString::fromLatin1(c.subject));
        }
    }
}

// One JSON object is mapped to both types, so a key wrongly shared between the two sets would show
// up in the plain item.
TEST(ZRAppItem, HomePageKeysFillOnlyTheHomePageItem)
{
    const QJsonObject json = QJsonDocument::fromJson(R"({"menu_id":7,"menu_name":"交通","ios_clsname":"Violation",
        "icon":"upload/a.png","v6_icon":"http://img.example.org/b.png","must_login":"TRUE"})")
                                 .object();
    const auto home = platform::RecordMapper::fromJson<ZRHomePageAppItem>(json);
    EXPECT_EQ(home.identifier.toInt(), 7);
    EXPECT_EQ(home.name, QStringLiteral("交通"));
    EXPECT_EQ(home.nativeAppClassName, QStringLiteral("Violation"));
    // A relative icon path gets the server address in front; v6_icon is already absolute and stays
    // as it is.
    EXPECT_EQ(home.iconURLString, QStringLiteral("http://127.0.0.1:18080/upload/a.png"));
    EXPECT_EQ(home.v6IconURLString, QStringLiteral("http://img.example.org/b.png"));
    EXPECT_EQ(home.commonInfoTitle(), home.name);

    const auto plain = platform::RecordMapper::fromJson<ZRAppItem>(json);
    EXPECT_FALSE(plain.identifier.isValid());
    EXPECT_TRUE(plain.name.isNull());
    EXPECT_TRUE(plain.nativeAppClassName.isNull());
}
