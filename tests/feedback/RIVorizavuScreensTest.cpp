// The feedback screens over a window, talking to the in-process feedback stand-in: what they
// show, what they send, their alerts, the HUD and the keyboard moves.
#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuCell.h"
#include "feedback/RIVorizavuCommon.h"
#include "feedback/RIVorizavuDetailViewController.h"
#include "feedback/RIVorizavuManager.h"
#include "feedback/RIVorizavuTitleView.h"
#include "feedback/RIVorizavuViewController.h"
#include "feedback/YHPlaceHolderTextView.h"
#include "platform/AlertView.h"
#include "platform/BubbleTableView.h"
#include "platform/BubbleTableViewCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextInputFocus.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/FeedbackApiStandIn.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using platform::BubbleData;
using standin::FeedbackApiStandIn;
using standin::HttpResponse;

namespace {

const QString kSampleSerial = QStringLiteral("citymedia202403011015264821");

// Wraps the rows in the envelope the manager accepts: resp_code 0 with the rows under datas.
QByteArray accepted(const QJsonArray& datas)
{
    return QJsonDocument(QJsonObject{{"resp_code", 0}, {"datas", datas}}).toJson(QJsonDocument::Compact);
}

// The server and the window are new for each test, while the manager, the user defaults and the
// environment are shared by the process and have to be put back.
class FeedbackScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        stand = FeedbackApiStandIn::install(server);
        // Must be stored before a screen opens, because the list and the conversation call the
        // server as soon as they are presented.
        platform::UserDefaults::standardUserDefaults().setObject(server.baseUrl().toString(),
                                                                 RIVorizavuManager::BaseAddressKey);
        makeWindow();
    }
    void TearDown() override
    {
        // The window goes first, so its pages are gone before the address they call is removed.
        window.reset();
        // The variable applies to the whole process; left set, it would size the windows of later
        // tests.
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(RIVorizavuManager::BaseAddressKey);
    }

    // A window of the screen size (CITYMEDIA_SCREEN_SIZE when set) with a plain root page.
    void makeWindow()
    {
        // Destroys the old window before the new one is built. With the assignment alone,
        // make_unique would create the new window while the old one still existed.
        window.reset();
        window = std::make_unique<platform::Window>();
        // Replaced together with the window, so pages obtained from the previous window must not
        // be used after makeWindow().
        root = new platform::ViewController;
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    // Returns a form that is not yet on screen; the caller presents it or hands it to a list.
    static RIVorizavuAdditionViewController* makeForm()
    {
        return new RIVorizavuAdditionViewController(QStringLiteral("citymedia"), QColor(0x2f, 0x78, 0xc4),
                                                    QStringLiteral("意见反馈"), QStringLiteral("返回"),
                                                    QStringLiteral("提交"), 18, 14, Qt::white);
    }
    RIVorizavuViewController* openList(RIVorizavuAdditionViewController* form)
    {
        // The form may be null, in which case the list's right button has nothing to present.
        auto* list = new RIVorizavuViewController(QStringLiteral("citymedia"), QColor(0x2f, 0x78, 0xc4),
                                                  QStringLiteral("意见反馈"), QStringLiteral("返回"),
                                                  QStringLiteral("反馈"), 18, 14, Qt::white, form);
        root->presentViewController(list, false);
        // Returning only after the HUD has gone means the first answer is in, so callers can read
        // rows and alerts straight away.
        EXPECT_TRUE(hudGoes());
        return list;
    }
    RIVorizavuDetailViewController* openConversation(const QString& serial, const QString& title)
    {
        auto* detail = new RIVorizavuDetailViewController(serial, title);
        // The bar's colours and texts are set before presenting, since presenting puts the screen
        // on the window and starts its call.
        detail->initWithBackGroudColor(QColor(0x2f, 0x78, 0xc4), QStringLiteral("返回"), 18, 14, Qt::white);
        root->presentViewController(detail, false);
        EXPECT_TRUE(hudGoes());
        return detail;
    }

    // The HUD is shown by a screen's call; it goes once the answer is in.
    bool hudGoes()
    {
        // Asks both for the HUD that RIVorizavuCommon keeps and for one attached to the window, so
        // neither can be left behind. When no call was made it is true at once, which lets tests
        // use it after refused inputs as well.
        return testsupport::waitUntil(
            [this] { return !RIVorizavuCommon::currentHUD() && !platform::ProgressHUD::HUDForView(window.get()); },
            10000);
    }
    // The message of the one alert shown ("提示", "确定"), which is then closed; empty without one.
    QString takeAlert()
    {
        QList<platform::AlertView*> shown;
        for (platform::AlertView* alert : window->findChildren<platform::AlertView*>()) {
            // An alert that was dismissed may still be a child of the window, so only those on
            // screen count.
            if (alert->isShown() && alert->isVisible())
                shown << alert;
        }
        // Several alerts give a text such as "2 alerts", which fails the caller's comparison and
        // shows the number in the output.
        if (shown.size() != 1)
            return shown.isEmpty() ? QString() : QStringLiteral("%1 alerts").arg(shown.size());
        platform::AlertView* alert = shown.first();
        EXPECT_EQ(alert->title(), QStringLiteral("提示"));
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
        const QString message = alert->message();
        alert->dismissWithClickedButtonIndex(0);
        // Lets the dismissal finish, so the next call does not find the same alert again.
        testsupport::processEvents();
        return message;
    }
    void answer(const QByteArray& method, const QString& path, const QByteArray& body)
    {
        server.route(method, path, [body](const standin::HttpRequest&) { return HttpResponse::json(body); });
    }
    // Counts every submission since the server started, including those answered with a refusal.
    int submissions() const { return int(server.requestsTo(QStringLiteral("/jforum/opinion_sumbit")).size()); }
    // The keyboard handling moves the whole view, so a negative value is the distance it has been
    // raised.
    static int viewTop(platform::ViewController* page) { return page->view()->y(); }

    standin::HttpServer server;
    FeedbackApiStandIn* stand = nullptr;
    std::unique_ptr<platform::Window> window;
    // Not owned through this pointer; it is valid as long as the current window.
    platform::ViewController* root = nullptr;
};

} // namespace

TEST_F(FeedbackScreens, FormRefusesInputsInTheOrderOfItsRules)
{
    auto* form = makeForm();
    root->presentViewController(form, false);
    // The lengths sit on and just over the limits of 50 and 500. The title uses a non-ASCII
    // character, so counting bytes instead of characters would refuse the 50 that are allowed.
    const QString s50(50, QChar(0x9898)), s51(51, QChar(0x9898)), s500(500, QLatin1Char('x')),
        s501(501, QLatin1Char('x'));
    // Each case breaks the rule it expects and often later ones too, which fixes the order: blank
    // content, title, content length, contact. The first has a title of 60 but is refused for its
    // content, which holds only blanks including the ideographic space. The last has 52, 503 and
    // 501 characters before trimming and is accepted, so lengths are counted after trimming.
    const struct {
        QString title;
        QString content;
        QString contact;
        QString alert;
    } cases[] = {
        {QString(60, QChar(0x9898)), QStringLiteral(" \t\u3000 "), QString(),
         QStringLiteral("意见内容不能都为空，请重新输入！")},
        {s51, QString(600, QLatin1Char('x')), s501,
         QStringLiteral("意见标题字数:51个字符,最多输入50个字符，请重新输入！")},
        {QString(), s501, QString(), QStringLiteral("意见内容字数:501个字符,最多输入500个字符，请重新输入！")},
        {s50, s500, s501, QStringLiteral("联系方式字数:501个字符,最多输入500个字符，请重新输入！")},
        {QStringLiteral(" ") + s50 + QStringLiteral("\t"), QStringLiteral("\t") + s500 + QStringLiteral("  "),
         s501.left(500) + QStringLiteral(" "), QStringLiteral("您的意见已提交成功,将在两个工作日内进行回复！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert.toStdString());
        if (!root->presentedViewController())
            root->presentViewController(form, false);
        form->titleField()->setText(c.title);
        form->contentView()->setText(c.content);
        form->contactField()->setText(c.contact);
        form->titleView()->rightButton()->click();
        // Only the accepted case makes a call; for the others there is no HUD and this returns at
        // once.
        EXPECT_TRUE(hudGoes());
        EXPECT_EQ(takeAlert(), c.alert);
    }
    // Only the last was sent, trimmed of spaces and tabs.
    ASSERT_EQ(submissions(), 1);
    const QHash<QString, QString> sent = FeedbackApiStandIn::formFields(server.lastRequest().body);
    EXPECT_EQ(sent.value("opinion_title"), s50);
    EXPECT_EQ(sent.value("opinion_content"), s500);
    // The trailing blank of the contact is gone and the 500 characters remain inside the wrapper.
    EXPECT_EQ(sent.value("ext_filed"), QStringLiteral("contact:") + s500 + QStringLiteral(";"));
}

TEST_F(FeedbackScreens, FormSuccessDismissesAndEmptiesItFailureKeepsTheInputs)
{
    auto* form = makeForm();
    RIVorizavuViewController* list = openList(form);
    list->rightButtonClicked();
    ASSERT_EQ(list->presentedViewController(), form);
    EXPECT_TRUE(testsupport::labelTexts(form->view()).contains(QStringLiteral("联系方式:")));
    ASSERT_NE(form->contentView()->placeHolderLabel(), nullptr);
    // The hint shows while the content is empty and has to go once text is set, even when it is
    // set by code and not typed.
    EXPECT_TRUE(form->contentView()->placeHolderLabel()->isVisible());
    form->titleField()->setText(QStringLiteral("公交到站提醒"));
    // Taken before the content is filled in, so the picture shows the placeholder.
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("feedback-form"));
    form->contentView()->setText(QStringLiteral("希望增加公交到站提醒。\n第二行"));
    EXPECT_FALSE(form->contentView()->placeHolderLabel()->isVisible());
    form->contactField()->setText(QStringLiteral("13800000000"));

    // One failure is a refusal whose own text is shown; the other is an answer that is not JSON
    // and gives the general connection text.
    const struct {
        QByteArray body; // empty: no answer at all
        QString alert;
    } failures[] = {
        {"{\"resp_code\":9,\"resp_desc\":\"提交太频繁，请稍后再试\"}", QStringLiteral("提交太频繁，请稍后再试")},
        {"<html>", RIVorizavuManager::ConnectionFailedText},
    };
    for (const auto& f : failures) {
        answer("POST", QStringLiteral("/jforum/opinion_sumbit"), f.body);
        form->rightButtonClicked();
        EXPECT_TRUE(hudGoes());
        EXPECT_EQ(takeAlert(), f.alert);
        // After a failure the form must stay open with all three inputs, so the user can send
        // again without retyping.
        EXPECT_EQ(list->presentedViewController(), form);
        EXPECT_EQ(form->titleField()->text(), QStringLiteral("公交到站提醒"));
        EXPECT_EQ(form->contentView()->text(), QStringLiteral("希望增加公交到站提醒。\n第二行"));
        EXPECT_EQ(form->contactField()->text(), QStringLiteral("13800000000"));
    }

    stand = FeedbackApiStandIn::install(server); // the real answers again
    form->rightButtonClicked();
    EXPECT_TRUE(hudGoes());
    EXPECT_EQ(takeAlert(), QStringLiteral("您的意见已提交成功,将在两个工作日内进行回复！"));
    EXPECT_EQ(list->presentedViewController(), nullptr);
    EXPECT_TRUE(form->titleField()->text().isEmpty());
    EXPECT_TRUE(form->contentView()->text().isEmpty());
    EXPECT_TRUE(form->contactField()->text().isEmpty());
    // The form has been dismissed, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the label would show if the content view did.
    EXPECT_TRUE(form->contentView()->placeHolderLabel()->isVisibleTo(form->contentView()));
    // Takes the last request to the submission path and not simply the last request, because the
    // list fetches itself again after a success and that may have come later.
    const QString serial =
        FeedbackApiStandIn::formFields(server.requestsTo(QStringLiteral("/jforum/opinion_sumbit")).last().body)
            .value("req_serial");
    ASSERT_NE(stand->opinion(serial), nullptr);
    EXPECT_EQ(stand->opinion(serial)->title, QStringLiteral("公交到站提醒"));
}

TEST_F(FeedbackScreens, AnAcceptedOpinionIsListedWithoutOpeningTheListAgain)
{
    auto* form = makeForm();
    RIVorizavuViewController* list = openList(form);
    const int before = int(list->feedbackArray().size());
    list->rightButtonClicked();
    form->titleField()->setText(QStringLiteral("夜间模式"));
    form->contentView()->setText(QStringLiteral("希望增加夜间模式。"));
    form->rightButtonClicked();
    // The list reloads after the form's success, so the new row arrives by a second call and has
    // to be waited for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->feedbackArray().size() == before + 1; }));
    EXPECT_TRUE(hudGoes());
    EXPECT_EQ(list->feedbackArray().last().value("opinion_title").toString(), QStringLiteral("夜间模式"));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), before + 1);
    EXPECT_EQ(takeAlert(), QStringLiteral("您的意见已提交成功,将在两个工作日内进行回复！"));
    // One fetch on opening and one after the accepted opinion; more would mean needless reloads.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/jforum/opinion_list")).size(), 2);
}

TEST_F(FeedbackScreens, ListRowsShowTitleTimeAndReplies)
{
    // The rows cover uneven data: a reply count as number, as string and left out, and times of 14
    // digits, in another format and one digit short. The last entry is no object and is dropped,
    // which leaves three rows.
    answer(
        "GET", QStringLiteral("/jforum/opinion_list"),
        accepted(
            {QJsonObject{{"opinion_title", "很长很长的标题：晚高峰时段交通广播直播卡顿，换网络也一样，希望尽快处理"},
                         {"submit_time", "20240301101526"},
                         {"datas_num", 2},
                         {"req_serail", kSampleSerial}},
             QJsonObject{
                 {"opinion_title", "时间不对"}, {"submit_time", "2024-03-01"}, {"datas_num", "3"}, {"req_serail", "b"}},
             QJsonObject{{"opinion_title", "少一位"}, {"submit_time", "2024030110152"}, {"req_serail", "c"}},
             QJsonValue("not an opinion")}));
    RIVorizavuViewController* list = openList(nullptr);
    ASSERT_EQ(list->feedbackArray().size(), 3);
    platform::TableView* table = list->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    // Only a time of exactly 14 digits is shown, 20240301101526 as 2024-03-01 10:15:26; the other
    // two give an empty label. An absent count reads as 0.
    const struct {
        QString time;
        QString status;
    } rows[] = {{QStringLiteral("2024-03-01 10:15:26"), QStringLiteral("2篇回复")},
                {QString(), QStringLiteral("3篇回复")},
                {QString(), QStringLiteral("0篇回复")}};
    for (int i = 0; i < 3; ++i) {
        auto* cell = qobject_cast<RIVorizavuCell*>(table->cellForRowAtIndexPath({0, i}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->height(), 56);
        EXPECT_EQ(cell->timeLabel()->text(), rows[i].time);
        EXPECT_EQ(cell->statusLabel()->text(), rows[i].status);
    }
    // displayedText() is what fits on the label, with the ellipsis, so the cut shows there.
    platform::Label* longTitle = qobject_cast<RIVorizavuCell*>(table->cellForRowAtIndexPath({0, 0}))->titleLabel();
    EXPECT_TRUE(longTitle->displayedText().contains(QChar(0x2026))); // cut in the middle
    EXPECT_TRUE(longTitle->displayedText().startsWith(QStringLiteral("很长")));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("feedback-list"));

    // The right button does nothing without a form; a row opens its conversation.
    list->titleView()->rightButton()->click();
    EXPECT_EQ(list->presentedViewController(), nullptr);
    list->didSelectRowAtIndexPath(table, {0, 0});
    auto* detail = qobject_cast<RIVorizavuDetailViewController*>(list->presentedViewController());
    ASSERT_NE(detail, nullptr);
    // The id comes from the row's req_serail, the spelling used in list answers.
    EXPECT_EQ(detail->feedbackId(), kSampleSerial);
    EXPECT_TRUE(hudGoes());
    EXPECT_EQ(detail->bubbleData().size(), 4);
}

TEST_F(FeedbackScreens, AFailedListShowsTheErrorAndStaysEmpty)
{
    answer("GET", QStringLiteral("/jforum/opinion_list"), "{\"resp_code\":2}");
    RIVorizavuViewController* list = openList(nullptr);
    // The answer has no resp_desc, so the alert shows the manager's own text with the code in it.
    EXPECT_EQ(takeAlert(), QStringLiteral("服务器拒绝了请求（错误码 2）"));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(FeedbackScreens, ListPresentsTheSameFormEachTimeAndLeftButtonsDismiss)
{
    // A QPointer turns null when its object is deleted, which lets the test see the lifetime
    // without touching a dead page.
    QPointer<RIVorizavuAdditionViewController> form = makeForm();
    RIVorizavuViewController* list = openList(form);
    for (int round = 0; round < 2; ++round) {
        list->titleView()->rightButton()->click();
        EXPECT_EQ(list->presentedViewController(), form.data());
        form->titleView()->leftButton()->click();
        EXPECT_EQ(list->presentedViewController(), nullptr);
        // Gives a deletion deferred to the event loop its chance to run before the form is
        // checked.
        testsupport::processEvents();
        ASSERT_FALSE(form.isNull());
    }
    QPointer<RIVorizavuViewController> gone = list;
    list->titleView()->leftButton()->click();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    testsupport::processEvents();
    // The dismissed list is deleted, and the form it held goes with it; until then the form
    // outlives each of its own dismissals.
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(form.isNull());
}

TEST_F(FeedbackScreens, ConversationShowsTheServiceOnItsOwnSideAndOpensAtTheTop)
{
    RIVorizavuDetailViewController* detail = openConversation(kSampleSerial, QStringLiteral("直播频道偶尔卡顿"));
    EXPECT_EQ(detail->titleView()->titleView()->text(), QStringLiteral("直播频道偶尔卡顿"));
    // A conversation sends from its reply bar, so the title bar's right button is hidden.
    EXPECT_FALSE(detail->titleView()->rightButton()->isVisible());
    platform::BubbleTableView* table = detail->bubbleTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    // The last has "prod_manager" with an empty text: still the service's.
    const QList<BubbleData::Type> sides{BubbleData::Type::Mine, BubbleData::Type::SomeoneElse, BubbleData::Type::Mine,
                                        BubbleData::Type::SomeoneElse};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(table->bubbles().at(row).type, sides[row]);
        auto* cell = qobject_cast<platform::BubbleTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        const bool service = sides[row] == BubbleData::Type::SomeoneElse;
        // Compares the bubble's centre with the middle of the cell: the service's bubbles lie in
        // the left half, the user's own in the right.
        EXPECT_EQ(cell->bubbleRect().center().x() < cell->width() / 2.0, service) << row;
    }
    // The minimum offset is the top of the content, so a conversation opens at its oldest message.
    EXPECT_EQ(table->contentOffset().y(), table->minimumContentOffset().y());
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("feedback-conversation"));
}

TEST_F(FeedbackScreens, BubblesAreOrderedByDateWithTheDateAboveALaterOne)
{
    // The messages arrive out of order. The one whose time cannot be read goes first and shows no
    // date. The two of 10:00:00 keep the order they were sent in, and only the first of them
    // carries the date; the one of 12:00:00 is later and gets its own.
    answer("GET", QStringLiteral("/jforum/opinion_resp"),
           accepted({QJsonObject{{"opinion_content", "三"}, {"submit_time", "20240301120000"}},
                     QJsonObject{{"opinion_content", "一"}, {"submit_time", "20240301100000"}},
                     QJsonObject{
                         {"opinion_content", "二"}, {"submit_time", "20240301100000"}, {"prod_manager", QJsonValue()}},
                     QJsonObject{{"opinion_content", "无时间"}, {"submit_time", "bad"}}}));
    platform::BubbleTableView* table = openConversation(QStringLiteral("x"), QStringLiteral("标题"))->bubbleTableView();
    QStringList texts;
    QList<bool> dates;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        texts << table->bubbles().at(row).text;
        dates << table->showsDateAtRow(row);
    }
    EXPECT_EQ(texts, (QStringList{"无时间", "一", "二", "三"}));
    EXPECT_EQ(dates, (QList<bool>{false, true, false, true}));
    // A prod_manager that is null still marks the service's message, as the key's presence decides
    // and not its value.
    EXPECT_EQ(table->bubbles().at(2).type, BubbleData::Type::SomeoneElse);
}

TEST_F(FeedbackScreens, ReplyBarRefusesBlankAndLongRepliesAndSendsAGoodOne)
{
    QJsonArray messages;
    // Fifteen messages make the conversation taller than the screen, which the scrolling checks at
    // the end need. The index fills the last five digits, so message 7 has the time 20240301100007
    // and the order is fixed.
    for (int i = 0; i < 15; ++i)
        messages.append(
            QJsonObject{{"opinion_content", QStringLiteral("第%1条消息，内容稍微长一点，好让对话比屏幕更高。").arg(i)},
                        {"submit_time", QStringLiteral("202403011%1").arg(i, 5, 10, QLatin1Char('0'))}});
    answer("GET", QStringLiteral("/jforum/opinion_resp"), accepted(messages));
    RIVorizavuDetailViewController* detail = openConversation(kSampleSerial, QStringLiteral("直播频道偶尔卡顿"));
    platform::BubbleTableView* table = detail->bubbleTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 15);
    EXPECT_EQ(table->contentOffset().y(), 0);

    // The blank reply has its own text, while the long one is refused with the same content limit
    // of 500 as a new opinion.
    const struct {
        QString reply;
        QString alert;
    } refused[] = {
        {QStringLiteral(" \t \t"), QStringLiteral("回复内容不能为空，请重新输入！")},
        {QString(501, QLatin1Char('r')), QStringLiteral("意见内容字数:501个字符,最多输入500个字符，请重新输入！")}};
    for (const auto& r : refused) {
        detail->replyField()->setText(r.reply);
        detail->sendButton()->click();
        EXPECT_EQ(takeAlert(), r.alert);
    }
    // Both were refused on the screen itself, before any request was made.
    EXPECT_EQ(submissions(), 0);

    answer("POST", QStringLiteral("/jforum/opinion_sumbit"), "{\"resp_code\":4,\"resp_desc\":\"该意见已关闭\"}");
    detail->replyField()->setText(QStringLiteral(" 已经好了，谢谢 "));
    detail->sendButton()->click();
    EXPECT_TRUE(hudGoes());
    EXPECT_EQ(takeAlert(), QStringLiteral("该意见已关闭"));
    // A refusal by the server leaves the typed reply untouched, blanks included, and adds no
    // bubble.
    EXPECT_EQ(detail->replyField()->text(), QStringLiteral(" 已经好了，谢谢 "));
    EXPECT_EQ(table->numberOfRowsInSection(0), 15);

    // Restores the accepting route; the reply still in the field is then sent again as it stands.
    stand = FeedbackApiStandIn::install(server);
    detail->sendButton()->click();
    EXPECT_TRUE(hudGoes());
    EXPECT_EQ(takeAlert(), QString());
    ASSERT_EQ(table->numberOfRowsInSection(0), 16);
    // The bubble keeps the text as typed, while the submission checked below carries it trimmed.
    EXPECT_EQ(table->bubbles().last().text, QStringLiteral(" 已经好了，谢谢 "));
    EXPECT_EQ(table->bubbles().last().type, BubbleData::Type::Mine);
    EXPECT_TRUE(detail->replyField()->text().isEmpty());
    EXPECT_EQ(stand->opinion(kSampleSerial)->messages.last().content, QStringLiteral("已经好了，谢谢"));
    // Makes sure there is something to scroll; otherwise the end would equal the top and the next
    // check would say nothing.
    EXPECT_GT(table->maximumContentOffset().y(), 0);
    EXPECT_TRUE(
        testsupport::waitUntil([table] { return table->contentOffset().y() == table->maximumContentOffset().y(); }));
}

TEST_F(FeedbackScreens, AScreenThatGoesWhileItsCallRunsTakesTheHud)
{
    // The 3000 ms delay keeps the call open while the HUD is looked at and the screen is
    // dismissed.
    server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_resp"), [](const standin::HttpRequest&) {
        HttpResponse late = HttpResponse::json("{\"resp_code\":0}");
        late.delayMs = 3000;
        return late;
    });
    // Presented by hand because openConversation() would wait until the HUD had gone.
    auto* detail = new RIVorizavuDetailViewController(QStringLiteral("x"), QStringLiteral("标题"));
    root->presentViewController(detail, false);
    EXPECT_NE(RIVorizavuCommon::currentHUD(), nullptr);
    EXPECT_EQ(RIVorizavuCommon::currentHUD()->labelText(), QStringLiteral("正在处理..."));
    detail->leftButtonClicked();
    EXPECT_TRUE(hudGoes());
}

TEST_F(FeedbackScreens, InputsMoveTheViewAboveTheKeyboard)
{
    // Set before makeWindow(), since the size is taken when the window is built.
    qputenv("CITYMEDIA_SCREEN_SIZE", "320x480");
    makeWindow();
    auto* form = makeForm();
    root->presentViewController(form, false);
    // Bottom edges 109, 259 and 304 against 480 − 252: the title field needs no move.
    const struct {
        QWidget* input;
        int top;
    } moves[] = {{form->contentView(), 20 - 31}, {form->contactField(), 20 - 76}};
    for (const auto& m : moves) {
        ASSERT_TRUE(platform::TextInputFocus::take(m.input));
        // The move may take some time, so the final position is waited for and not read once.
        EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(form) == m.top; })) << viewTop(form);
    }
    // Return ends the editing, and with no input focused the view goes back to 0.
    QTest::keyClick(form->contactField(), Qt::Key_Return);
    EXPECT_FALSE(form->contactField()->hasFocus());
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(form) == 0; }));

    // A line break in the content ends its editing instead of going into it.
    form->contentView()->setText(QStringLiteral("内容"));
    ASSERT_TRUE(platform::TextInputFocus::take(form->contentView()));
    QTest::keyClick(form->contentView(), Qt::Key_Return);
    EXPECT_EQ(form->contentView()->text(), QStringLiteral("内容"));
    EXPECT_FALSE(form->contentView()->hasFocus());
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(form) == 0; }));
    // Its bottom edge at 109 lies above 228, so taking the focus must leave the view where it is.
    ASSERT_TRUE(platform::TextInputFocus::take(form->titleField()));
    testsupport::processEvents();
    EXPECT_EQ(viewTop(form), 0);
    // Closes the form so that the root page can present the conversation next.
    form->titleView()->leftButton()->click();

    RIVorizavuDetailViewController* detail = openConversation(kSampleSerial, QStringLiteral("标题"));
    ASSERT_TRUE(platform::TextInputFocus::take(detail->replyField()));
    // The reply bar ends at the window's bottom edge, so the whole 252 counts: 20 - 252 = -232.
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(detail) == -232; }));
    // Sent to the viewport, because that is the widget of a Qt scroll area that receives the
    // mouse; a click among the bubbles ends the editing.
    QTest::mouseClick(detail->bubbleTableView()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(detail) == 0; }));
    EXPECT_FALSE(detail->replyField()->hasFocus());
    // Takes the focus again so that Return is checked as a second way to end the editing.
    ASSERT_TRUE(platform::TextInputFocus::take(detail->replyField()));
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(detail) == -232; }));
    QTest::keyClick(detail->replyField(), Qt::Key_Return);
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewTop(detail) == 0; }));
    EXPECT_EQ(submissions(), 0); // Return never sends
}

TEST_F(FeedbackScreens, LayoutFollowsTheWindowSize)
{
    for (const QSize size : {QSize(320, 568), QSize(414, 736)}) {
        SCOPED_TRACE(size.width());
        // Changed before each makeWindow(), which also discards the previous round's pages; hence
        // the new form and list below.
        qputenv("CITYMEDIA_SCREEN_SIZE", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toLatin1());
        makeWindow();
        const int w = size.width();
        const int h = size.height();
        RIVorizavuViewController* list = openList(makeForm());
        RIVorizavuTitleView* bar = list->titleView();
        EXPECT_EQ(bar->geometry(), QRect(0, 20, w, 44));
        EXPECT_EQ(bar->topTitleView()->geometry(), QRect(0, 0, w, 20));
        // The strip above the bar is a child of the page's view and not of the bar, so its y of 0
        // is the page's top and the bar follows at 20.
        EXPECT_EQ(bar->topTitleView()->parentWidget(), list->view());
        EXPECT_TRUE(bar->topTitleView()->isVisible());
        EXPECT_EQ(bar->topTitleView()->palette().color(QPalette::Window), QColor(0x2f, 0x78, 0xc4));
        EXPECT_EQ(bar->leftButton()->geometry(), QRect(7, 7, 52, 30));
        // Leaves 59 on both sides, so the title is centred whatever the width: for 320 it is 202
        // wide and runs from 59 to 261.
        EXPECT_EQ(bar->titleView()->geometry(), QRect(59, 7, w - 118, 30));
        // Ends 7 from the right edge, as the left button starts 7 from the left one: w - 53 + 46 =
        // w - 7.
        EXPECT_EQ(bar->rightButton()->geometry(), QRect(w - 53, 7, 46, 30));
        EXPECT_EQ(list->tableView()->geometry(), QRect(0, 64, w, h - 44));

        list->rightButtonClicked();
        auto* form = list->feedbackAdditionViewController();
        // The form stacks its inputs with gaps of 15: 79 + 30 + 15 = 124, then 124 + 135 + 15 =
        // 274. The keyboard test's bottom edges of 109, 259 and 304 follow from these numbers and
        // change with them.
        EXPECT_EQ(form->titleField()->geometry(), QRect(10, 79, w - 20, 30));
        EXPECT_EQ(form->contentView()->geometry(), QRect(10, 124, w - 20, 135));
        EXPECT_EQ(form->contactLabel()->geometry(), QRect(10, 274, 70, 30));
        EXPECT_EQ(form->contactField()->geometry(), QRect(80, 274, w - 90, 30));
        // The form has to be dismissed before the list can present the conversation.
        form->leftButtonClicked();

        list->didSelectRowAtIndexPath(list->tableView(), {0, 0});
        auto* detail = qobject_cast<RIVorizavuDetailViewController*>(list->presentedViewController());
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(hudGoes());
        EXPECT_EQ(detail->bubbleTableView()->geometry(), QRect(0, 64, w, h - 93));
        // The bar keeps its height of 49 and stays on the bottom edge for both sizes.
        EXPECT_EQ(detail->replyBar()->geometry(), QRect(0, h - 49, w, 49));
        // Relative to the bar. At width 320 the field is 245 wide and ends at 255, which leaves 10
        // before the button at 265.
        EXPECT_EQ(detail->replyField()->geometry(), QRect(10, 8, w - 75, 33));
        EXPECT_EQ(detail->sendButton()->geometry().topLeft(), QPoint(w - 55, 10));
        EXPECT_EQ(detail->sendButton()->title(), QStringLiteral("提交"));
        EXPECT_EQ(detail->replyField()->placeholder(), QStringLiteral(" 请输入回复内容"));
    }
}
