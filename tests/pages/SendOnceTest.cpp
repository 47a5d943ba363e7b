// Every control of the pages that sends a request sends it once: two real clicks on it, an
// event-loop turn apart, while the servers hold their answers, reach the server as one request.
// Each page is opened as users reach it, its form filled as a user fills it, nothing focused.
#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/Button.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/ViewController.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>

namespace sendonce {

using PageMaker = std::function<platform::ViewController*()>;

PageMaker scene(const char* storyboard, const char* identifier)
{
    return [storyboard, identifier]() -> platform::ViewController* {
        auto board = platform::Storyboard::storyboardWithName(QString::fromLatin1(storyboard));
        return board ? board->instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier)) : nullptr;
    };
}

ZRRarUzudOvoSharedPhotoInfo::Pointer photo(const char* guid)
{
    ZRRarUzudOvoPhotoInfo info;
    info.guid = QString::fromLatin1(guid);
    return ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
}

PageMaker photoComments(const char* guid)
{
    return [guid]() -> platform::ViewController* {
        return ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(photo(guid));
    };
}

PageMaker photoDetail(const char* guid)
{
    return [guid]() -> platform::ViewController* {
        return ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo(guid));
    };
}

// The page's shown text inputs from top to bottom (then left to right).
QList<QWidget*> shownInputs(QWidget* view)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if ((qobject_cast<platform::TextField*>(widget) || qobject_cast<platform::TextView*>(widget))
            && widget->isVisible())
            inputs.append(widget);
    }
    std::stable_sort(inputs.begin(), inputs.end(), [view](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(view, QPoint());
        const QPoint pb = b->mapTo(view, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return inputs;
}

// Writes the texts into the page's inputs in order, as typing leaves them.
void fill(platform::ViewController* page, const QStringList& texts)
{
    const QList<QWidget*> inputs = shownInputs(page->view());
    ASSERT_GE(inputs.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        if (auto* field = qobject_cast<platform::TextField*>(inputs.at(i)))
            field->setText(texts.at(i));
        else if (auto* text = qobject_cast<platform::TextView*>(inputs.at(i)))
            text->setText(texts.at(i));
    }
}

// The shown button with that title on the page or its bar.
platform::Button* buttonTitled(platform::ViewController* page, const QString& title)
{
    QList<QWidget*> roots{page->view()};
    if (page->navigationController())
        roots.append(page->navigationController()->view());
    for (QWidget* root : roots) {
        for (platform::Button* button : root->findChildren<platform::Button*>()) {
            if (button->isVisible() && button->title() == title)
                return button;
        }
    }
    return nullptr;
}


// What a request asks for: its path, and the service type of the platform's service requests.
QString keyOf(const QUrl& url)
{
    const QString serviceType = QUrlQuery(url).queryItemValue(QStringLiteral("serviceType"));
    return serviceType.isEmpty() ? url.path() : url.path() + QStringLiteral("#") + serviceType;
}

// Counts, by what they ask for, the answers the client's shared network manager takes.
class TakenByKey {
public:
    TakenByKey()
    {
        QObject::connect(platform::HttpEngine::networkAccessManager(), &QNetworkAccessManager::finished, &m_context,
                         [this](QNetworkReply* reply) { ++m_taken[keyOf(reply->request().url())]; });
    }
    // Whether every request the servers received asking for one of the keys has had its answer
    // (work queued to send one runs first).
    bool allAnswered(const QList<standin::HttpRequest>& received, const QSet<QString>& keys) const
    {
        testsupport::processEvents();
        QMap<QString, int> sent;
        for (const standin::HttpRequest& request : received)
            ++sent[keyOf(request.url)];
        for (const QString& key : keys) {
            if (m_taken.value(key) < sent.value(key))
                return false;
        }
        return true;
    }

private:
    QObject m_context;
    QMap<QString, int> m_taken;
};

struct SendRow {
    const char* name;
    PageMaker make;
    QStringList texts; // typed into the page's inputs, top to bottom
    const char* button; // the title of the control that sends
    const char* request; // what it sends: the path, and "#" and the service type of a service request
    bool loggedIn = true;
};

class SendOnce : public ::testing::Test {
protected:
    SendOnce()
    {
        standin::PhotoApiStandIn::install(platformServers.platform);
        for (standin::HttpServer* server : {&platformServers.platform, &station.server})
            QObject::connect(server, &standin::HttpServer::requestReceived, server,
                             [this](const standin::HttpRequest& request) { m_received.append(request); });
    }

    // What both servers received, in the order it came.
    QList<standin::HttpRequest> allRequests() const { return m_received; }
    // A request to each server after the clicks: once they have arrived, so has whatever the
    // clicks sent before them.
    void sendSentinels()
    {
        const qsizetype before = allRequests().size();
        for (const standin::HttpServer* server : {&platformServers.platform, &station.server}) {
            auto* sentinel = new platform::HttpOperation(
                QNetworkRequest(QUrl(server->baseUrl().toString() + QStringLiteral("/sentinel"))), "GET", {});
            sentinel->start(platform::HttpEngine::networkAccessManager());
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            int arrived = 0;
            for (const standin::HttpRequest& request : allRequests().mid(before))
                arrived += request.path == QLatin1String("/sentinel");
            return arrived == 2;
        }));
    }
    void holdAnswers(standin::AnswerGate* gate)
    {
        platformServers.platform.holdAnswers(QStringLiteral("*"), gate);
        station.server.holdAnswers(QStringLiteral("*"), gate);
    }

    featuretest::StandInServers platformServers;
    communitytest::Station station;
    featuretest::NavigationWindow window;
    QList<standin::HttpRequest> m_received;
};

TEST_F(SendOnce, TwoClicksWhileTheAnswerIsHeldSendOneRequest)
{
    const SendRow rows[] = {
        {"photo comment", photoComments("880040"), {QStringLiteral("夜景真美")}, "发送", "/exter.shtml#1054"},
        {"photo detail comment", photoDetail("880001"), {QStringLiteral("江边的灯")}, "发送", "/exter.shtml#1054"},
        {"password change", scene("Mine", "ModifyPasswordViewController"),
         {QStringLiteral("123456"), QStringLiteral("abc456"), QStringLiteral("abc456")}, "确定",
         "/civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify"},
        {"nickname", scene("Mine", "ModifyNameViewController"), {QStringLiteral("江畔新名")}, "确定",
         "/exter.shtml#1036"},
        {"age", scene("Mine", "ModifyAgeViewController"), {QStringLiteral("32")}, "确定",
         "/civra-api-client-major/civra/service/user/updatePerInfo"},
        {"invitation code", scene("Mine", "AddCodeViewController"), {QStringLiteral("B8K3R")}, "确定",
         "/civra-api-client-major/civra/service/user/updateinvitationcode"},
        {"registration", scene("Mine", "registerViewControllerID"),
         {QStringLiteral("13700000009"), QStringLiteral("4821"), QStringLiteral("新用户"), QStringLiteral("abc123"),
          QStringLiteral("abc123")},
         "注册", "/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister", false},
        {"registration code", scene("Mine", "registerViewControllerID"), {QStringLiteral("13700000009")}, "获取验证码",
         "/exter.shtml#1002", false},
        {"city login", scene("Mine", "LoginViewController"), {QStringLiteral("13900000001"), QStringLiteral("123456")},
         "登录", "/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin", false},
        {"product-line login", scene("MineProductLine", "LoginViewController"),
         {QStringLiteral("13900000001"), QStringLiteral("123456")}, "登录",
         "/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin", false},
        {"simple registration", scene("MineProductLine", "SimpleRegisterViewController"),
         {QStringLiteral("13700000009"), QStringLiteral("888888")}, "注册",
         "/civra-api-client-major/civra/service/user/simpleRegister", false},
        {"initial password", scene("MineProductLine", "SimpleRegisterViewController"), {QStringLiteral("13700000009")},
         "获取初始密码", "/civra-api-client-other/civra/service/getDefaultSms", false},
        {"password recovery", scene("Mine", "ForgetPasswordViewController"), {QStringLiteral("13900000001")},
         "找回密码", "/exter.shtml#1014", false},
        {"binding code", scene("Mine", "BindingViewControllerID"), {QStringLiteral("13900000001")}, "获取验证码",
         "/civra-api-client-major/civra/service/user/isRegisterMobile", false},
        {"settings suggestion", scene("ZRQuenlowenSetting", "Suggest"), {QStringLiteral("夜间路况播报太吵")}, "提交",
         "/exter.shtml#1006"},
    };
    for (const SendRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.loggedIn)
            communitytest::Station::logIn();
        else
            communitytest::Station::logOut();
        platform::ViewController* page = row.make();
        ASSERT_NE(page, nullptr);
        TakenByKey loading;
        const qsizetype opened = allRequests().size();
        window.push(page);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const QList<standin::HttpRequest> asked = allRequests().mid(opened);
            QSet<QString> keys;
            for (const standin::HttpRequest& request : asked) {
                // Pictures, web pages and map tiles come on managers of their own.
                if (!request.path.startsWith(QLatin1String("/standin/")) && !request.path.startsWith(QLatin1String("/mapapi")))
                    keys.insert(keyOf(request.url));
            }
            return loading.allAnswered(asked, keys);
        })) << "the page loads";
        fill(page, row.texts);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        platform::Button* button = buttonTitled(page, QString::fromUtf8(row.button));
        ASSERT_NE(button, nullptr);

        standin::AnswerGate held;
        holdAnswers(&held);
        TakenByKey taken;
        const QString key = QString::fromLatin1(row.request);
        const qsizetype before = allRequests().size();
        const auto sent = [&] {
            int count = 0;
            for (const standin::HttpRequest& request : allRequests().mid(before))
                count += keyOf(request.url) == key;
            return count;
        };
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent() >= 1; })) << "the click sent nothing";
        testsupport::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
        sendSentinels();

        holdAnswers(nullptr);
        held.open();
        ASSERT_TRUE(testsupport::waitUntil([&] { return taken.allAnswered(allRequests().mid(before), {key}); }));
        EXPECT_EQ(sent(), 1);

        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

} // namespace sendonce
