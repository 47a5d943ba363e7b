// The suggestion form: the send button's rule, the title cut at 30 units without splitting a
// character, the checks before sending, and accepted, refused and failed proposals.
#include "base/QNNavigationController.h"
#include "features/surveys/QNInvestigationSuggestViewController.h"
#include "platform/ClassRegistry.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QTest>

using surveytest::SurveyStation;

// Exercises the suggestion form from its title cut up to the station's answer. The cut is a static
// function and is tested alone; the rest runs on a form that the fixture presents over the
// navigation stack with a user logged in. Tests set the two texts, send by calling the form or by
// tapping its button, and then watch three things: the overlay texts, the requests the station saw
// and whether the form is still presented. Overlay texts need the manual clock to advance, answers
// need the event loop.
TEST(SurveySuggestCut, WholeCharactersWithinThirtyUnits)
{
    const QString emoji = QStringLiteral("😀"); // two UTF-16 units
    struct Case {
        QString text;
        QString cut;
    };
    const QString thirty = QString(30, QLatin1Char('a'));
    // In the second case 29 letters and the emoji make 31 units, and a cut at 30 would fall
    // between the emoji's two halves, so the whole emoji goes and 29 remain. In the third, 28 + 2
    // is exactly 30, so the emoji stays and just the "c" is lost.
    const QList<Case> cases = {
        {thirty + QStringLiteral("b"), thirty},
        {QString(29, QLatin1Char('a')) + emoji, QString(29, QLatin1Char('a'))},
        {QString(28, QLatin1Char('a')) + emoji + QStringLiteral("c"), QString(28, QLatin1Char('a')) + emoji},
        {QStringLiteral("短"), QStringLiteral("短")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QNInvestigationSuggestViewController::cutAtWholeCharacter(c.text, 30), c.cut);
}

// Presents a fresh form for each test, wrapped in its own navigation controller. Because it is
// presented and not pushed, closing it shows up in the presenting controller and not in the
// navigation stack.
class SurveySuggestForm : public SurveyStation {
protected:
    // The login comes first, since a proposal carries the user's id. The form is made by its
    // registered class name. If that fails, the ASSERT stops the setup and gtest skips the test
    // body, so tests can use the form without a check.
    void SetUp() override
    {
        SurveyStation::SetUp();
        logIn();
        form = qobject_cast<QNInvestigationSuggestViewController*>(
            platform::ClassRegistry::shared().create(QStringLiteral("QNInvestigationSuggestViewController")));
        ASSERT_NE(form, nullptr);
        navigation->topViewController()->presentViewController(new QNNavigationController(form), false);
        settle();
    }
    bool isPresented() const { return navigation->topViewController()->presentedViewController() != nullptr; }

    // Valid while the form is presented. After an accepted proposal has closed it, tests look at
    // the station and the overlay and no longer at this pointer.
    QNInvestigationSuggestViewController* form = nullptr;
};

TEST_F(SurveySuggestForm, SendButtonFollowsTheViewLastChangedAndTheTitleIsCut)
{
    EXPECT_EQ(form->title(), QStringLiteral("调查建议"));
    EXPECT_FALSE(form->sendButton()->isEnabled());
    EXPECT_TRUE(form->titleTextView()->hasFocus()) << "the keyboard is up on the title";

    form->titleTextView()->setText(QStringLiteral("一二三四五"));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    // The title still holds five characters, yet four in the content turn the button off: the rule
    // looks at the view that changed last and not at both together.
    form->contentTextView()->setText(QStringLiteral("一二三四"));
    EXPECT_FALSE(form->sendButton()->isEnabled()) << "four units in the changed view, whatever the title holds";

    const QString emoji = QStringLiteral("😀");
    // 29 characters and the emoji are 31 units, over the limit of 30. The cut keeps whole
    // characters, so 29 are left, and the title also loses the focus.
    form->titleTextView()->setText(QString(29, QChar(0x4e00)) + emoji);
    EXPECT_EQ(form->titleTextView()->text(), QString(29, QChar(0x4e00)));
    EXPECT_FALSE(form->titleTextView()->hasFocus());
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("亲，不能超过30个字符")));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-suggest-form"));
}

TEST_F(SurveySuggestForm, ChecksBeforeSending)
{
    form->titleTextView()->setText(QStringLiteral("一二三四五"));
    // Calls the form directly, so the form's own checks are tested and not the state of the
    // button. With a title and no content it asks for the content; further down, with the two
    // swapped, it asks for the title.
    form->send();
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("亲，请输入内容")));
    form->titleTextView()->setText(QString());
    form->contentTextView()->setText(QStringLiteral("内容"));
    form->send();
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("亲，请输入标题")));
    // Gives a request that was sent by mistake the chance to reach the station, so that the empty
    // list below means something.
    testsupport::processEvents();
    EXPECT_TRUE(requestsTo(QStringLiteral("investigation/suggest")).isEmpty());
}

TEST_F(SurveySuggestForm, ARefusalKeepsTheFormAnAcceptanceClosesIt)
{
    // Three characters pass the form's own checks, which ask just for a text that is not empty.
    // The minimum of five comes back from the station as a refusal.
    form->titleTextView()->setText(QStringLiteral("短标题"));
    form->contentTextView()->setText(QStringLiteral("理由和选项"));
    form->send();
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("发送中...")));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/suggest")).size() == 1; }));
    // The sending text goes away when the answer has been handled. After that the clock is
    // advanced so that the refusal's text can appear.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownHudTexts().contains(QStringLiteral("发送中...")); }));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("标题不能少于5个字")));
    EXPECT_TRUE(isPresented());
    EXPECT_EQ(form->titleTextView()->text(), QStringLiteral("短标题"));
    EXPECT_EQ(form->contentTextView()->text(), QStringLiteral("理由和选项"));

    // Just the title is replaced. The content sent further down is the one typed before the
    // refusal, which proves that the form really kept it.
    form->titleTextView()->setText(QStringLiteral("增设夜班公交线路"));
    form->send();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !surveys->suggestions().isEmpty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !isPresented(); }));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("提交成功，感谢您的建议")));
    const QJsonObject sent = surveys->suggestions().first();
    EXPECT_EQ(sent.value("title").toString(), QStringLiteral("增设夜班公交线路"));
    EXPECT_EQ(sent.value("content").toString(), QStringLiteral("理由和选项"));
    EXPECT_EQ(sent.value("user_id").toString(), QStringLiteral("7"));
    // For the name and the mobile number the presence of the field is checked, not its value.
    EXPECT_TRUE(sent.contains("user_name"));
    EXPECT_TRUE(sent.contains("mobile"));
}

TEST_F(SurveySuggestForm, TheSendButtonIsOffFromTheTapUntilTheAnswer)
{
    const auto suggestRequests = [&] { return requestsTo(QStringLiteral("investigation/suggest")).size(); };
    // A real mouse click goes through the widget's event handling, so a disabled button swallows
    // it. Calling send() on the form would go around the button and prove nothing here.
    const auto tap = [&] {
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        testsupport::processEvents();
    };
    // The gate keeps the station's answer back until it is opened, so the sending state lasts as
    // long as the checks need and does not depend on timing.
    standin::AnswerGate held;
    station.server.holdAnswers(QStringLiteral("/api/investigation/suggest.json"), &held);
    form->titleTextView()->setText(QStringLiteral("短标题")); // refused by the station
    form->contentTextView()->setText(QStringLiteral("理由和选项"));
    tap();
    EXPECT_TRUE(form->sendButton()->isSending());
    // Eleven units would normally turn the button on, so this shows that the sending state
    // outranks the rule on length.
    form->contentTextView()->setText(QStringLiteral("理由和选项，再多几个字"));
    EXPECT_EQ(form->sendButton()->currentState(), platform::ControlState::Disabled)
        << "typing does not turn it on while sending";
    tap();
    ASSERT_TRUE(testsupport::waitUntil([&] { return suggestRequests() == 1; }));
    held.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownHudTexts().contains(QStringLiteral("发送中...")); }));
    // Counted again after the answer, because a second request could still have been on its way
    // when the wait above saw the first.
    EXPECT_EQ(suggestRequests(), 1);
    EXPECT_EQ(form->sendButton()->currentState(), platform::ControlState::Normal) << "on again after the refusal";

    // The first gate is already open and would hold nothing, so the second round gets its own.
    standin::AnswerGate heldAgain;
    station.server.holdAnswers(QStringLiteral("/api/investigation/suggest.json"), &heldAgain);
    form->titleTextView()->setText(QStringLiteral("增设夜班公交线路"));
    tap();
    tap();
    // The count runs over the whole test: one refused request and one from this round. Two taps
    // that both got through would make it three.
    ASSERT_TRUE(testsupport::waitUntil([&] { return suggestRequests() == 2; }));
    heldAgain.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !isPresented(); }));
    EXPECT_EQ(suggestRequests(), 2);
    // Two requests but one stored proposal, as the refused one was not kept.
    EXPECT_EQ(surveys->suggestions().size(), 1);
}

TEST_F(SurveySuggestForm, ATransportFailureKeepsBothTexts)
{
    // The connection is dropped without an answer. Unlike a refusal there is no reason from the
    // station to show, so the form falls back on its network message.
    api->action(QStringLiteral("investigation/suggest"), [](const standin::StationApiStandIn::Call&) {
        standin::HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    form->titleTextView()->setText(QStringLiteral("增设夜班公交线路"));
    form->contentTextView()->setText(QStringLiteral("理由"));
    form->send();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownHudTexts().contains(QStringLiteral("发送中...")); }));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("网络不给力!")));
    EXPECT_TRUE(isPresented());
    EXPECT_EQ(form->titleTextView()->text(), QStringLiteral("增设夜班公交线路"));
    EXPECT_EQ(form->contentTextView()->text(), QStringLiteral("理由"));
}
