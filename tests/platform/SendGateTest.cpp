// A control that sends ignores taps until what it sent has come back, whatever kind of control
// it is; the requests that an answer makes belong to the tap too, the requests of a page that a
// tap opens do not. While a push or pop slides, no click reaches a page or the bar.
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/Dispatch.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/ManualClock.h"
#include "platform/MapManager.h"
#include "platform/MapServiceRequest.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/SearchBar.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkRequest>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace platform;

namespace {

// A server whose answers wait until the test lets them go, and requests to it.
class HeldServer {
public:
    HeldServer()
    {
        for (const char* path : {"/send", "/next", "/page", "/map/route"})
            server.route(QString::fromLatin1(path), [](const standin::HttpRequest&) {
                return standin::HttpResponse::json("{}");
            });
        EXPECT_TRUE(server.listen());
        // One gate for all paths. A test can give a single path a gate of its own, and then
        // opening this one leaves that path waiting.
        server.holdAnswers(QStringLiteral("*"), &held);
    }

    // Sends a GET to the path; then runs after the answer's handler.
    void send(const QString& path, std::function<void()> then = {})
    {
        auto* operation = new HttpOperation(QNetworkRequest(QUrl(server.baseUrl().toString() + path)), "GET", {});
        operation->addCompletionHandler(
            [this, then](HttpOperation*) {
                // Counted before the follow-up runs, and for successful answers only; a failed
                // request fails the test instead.
                ++answered;
                if (then)
                    then();
            },
            [](HttpOperation*, const Error& error) { ADD_FAILURE() << error.description.toStdString(); });
        operation->start(HttpEngine::networkAccessManager());
    }
    // Counts requests as they arrive, so one whose answer is still held is included. That is how
    // tests tell "sent" from "answered".
    qsizetype received(const QString& path) const { return server.requestsTo(path).size(); }
    bool waitForRequests(const QString& path, qsizetype count) const
    {
        return testsupport::waitUntil([&] { return received(path) >= count; });
    }
    // Lets every answer go, held or to come.
    void release()
    {
        // The hold is lifted before the gate opens: later requests then pass straight through, and
        // those already waiting are let go by the gate.
        server.holdAnswers(QStringLiteral("*"), nullptr);
        held.open();
    }

    standin::HttpServer server;
    standin::AnswerGate held;
    int answered = 0;
};

// A list whose taps run an action.
class TappedList : public ScrollView {
public:
    std::function<void()> action;

protected:
    void tapped(const QPointF&) override { action(); }
};

// One kind of control: made in the host with its action; whether it sends; how a user sends with
// it (a click unless said otherwise).
struct ControlKind {
    const char* name;
    // Returns the widget that takes the click, which is not always the outer one: for a list it is
    // the viewport. The other functions receive this same widget.
    std::function<QWidget*(QWidget* host, std::function<void()> action)> make;
    std::function<bool(QWidget*)> isSending;
    std::function<void(QWidget*)> tap = {};
};

// The cast is unchecked and relies on the table pairing this function with entries that make a
// Button.
bool buttonSending(QWidget* widget)
{
    return static_cast<Button*>(widget)->isSending();
}

// Within an entry the functions belong together: the casts in the later ones fit only the widget
// that the entry's first function makes.
const ControlKind controlKinds[] = {
    {"button",
     [](QWidget* host, std::function<void()> action) {
         auto* button = new Button(host);
         QObject::connect(button, &QAbstractButton::clicked, button, action);
         return button;
     },
     buttonSending},
    {"button that acts on its press",
     [](QWidget* host, std::function<void()> action) {
         auto* button = new Button(host);
         // Sends on the press, so the button is already sending when the release of the same tap
         // arrives.
         QObject::connect(button, &QAbstractButton::pressed, button, action);
         return button;
     },
     buttonSending},
    {"text field's return key",
     [](QWidget* host, std::function<void()> action) {
         auto* field = new TextField(host);
         field->setText(QStringLiteral("栖川"));
         QObject::connect(field, &QLineEdit::returnPressed, field, action);
         return field;
     },
     [](QWidget* widget) { return static_cast<TextField*>(widget)->returnGate().isSending(); },
     [](QWidget* widget) {
         widget->setFocus();
         QTest::keyClick(widget, Qt::Key_Return);
     }},
    {"search bar's icon",
     [](QWidget* host, std::function<void()> action) {
         // The bar tells its delegate, which searches.
         struct Searching : SearchBarDelegate {
             std::function<void()> action;
             void searchBarSearchButtonClicked(SearchBar*) override { action(); }
         };
         auto* bar = new SearchBar(host);
         auto* delegate = new Searching;
         delegate->action = action;
         // The bar does not own its delegate, so the delegate is tied to the bar's destruction.
         // Freed earlier, it would leave the bar with a dangling pointer.
         QObject::connect(bar, &QObject::destroyed, [delegate] { delete delegate; });
         bar->setDelegate(delegate);
         return bar;
     },
     [](QWidget* widget) { return static_cast<SearchBar*>(widget)->searchField()->returnGate().isSending(); },
     [](QWidget* widget) { static_cast<SearchBar*>(widget)->searchAction()->trigger(); }},
    {"control",
     [](QWidget* host, std::function<void()> action) {
         auto* control = new Control(host);
         QObject::connect(control, &Control::touchUpInside, control, action);
         return control;
     },
     [](QWidget* widget) { return static_cast<Control*>(widget)->isSending(); }},
    {"list tap",
     [](QWidget* host, std::function<void()> action) -> QWidget* {
         // The class declares no constructor that takes a parent, so the parent is set afterwards.
         // Clicks must go to the viewport, and the sending check gets back to the list through the
         // viewport's parent.
         auto* list = new TappedList;
         list->setParent(host);
         list->action = action;
         return list->viewport();
     },
     [](QWidget* widget) { return static_cast<ScrollView*>(widget->parentWidget())->isSending(); }},
    {"tap recogniser",
     [](QWidget* host, std::function<void()> action) {
         auto* view = new QWidget(host);
         auto* recognizer = new TapGestureRecognizer([action](TapGestureRecognizer*) { action(); }, view);
         recognizer->addToView(view);
         // The sending check is handed the view alone, so the recogniser is stored on it as a
         // property to be found again.
         view->setProperty("recognizer", QVariant::fromValue<QObject*>(recognizer));
         return view;
     },
     [](QWidget* widget) {
         return static_cast<TapGestureRecognizer*>(widget->property("recognizer").value<QObject*>())->isSending();
     }},
};

class SendGateTest : public ::testing::Test {
protected:
    SendGateTest()
    {
        host.resize(375, 667);
        host.show();
        testsupport::processEvents();
    }
    // Where the control takes a click, shown over the host.
    static void place(QWidget* control)
    {
        // For a list the control is the viewport, and it is the scroll view around it that must be
        // placed and shown.
        QWidget* shown = control->parentWidget() && qobject_cast<ScrollView*>(control->parentWidget())
                             ? control->parentWidget()
                             : control;
        shown->setGeometry(20, 100, 200, 44);
        shown->show();
        testsupport::processEvents();
    }
    static void click(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        // Runs the event loop once after the click, so that work queued by the handler gets its
        // turn before the test looks.
        testsupport::processEvents();
    }

    // Declared before the host, so it is destroyed after it: the controls in the host go while the
    // server their actions use still exists.
    HeldServer server;
    QWidget host;
};

} // namespace

TEST_F(SendGateTest, EveryKindOfControlSendsOncePerAnswer)
{
    for (const ControlKind& kind : controlKinds) {
        SCOPED_TRACE(kind.name);
        // A server for each kind, so that request counts start at zero and no answer of the
        // previous kind is still held.
        HeldServer fresh;
        QWidget* control = kind.make(&host, [&] { fresh.send(QStringLiteral("/send")); });
        place(control);
        // Uses the kind's own way of sending if it has one, otherwise a mouse click in the middle.
        const auto tap = [&] {
            if (kind.tap) {
                kind.tap(control);
                testsupport::processEvents();
            } else {
                click(control);
            }
        };

        tap();
        ASSERT_TRUE(fresh.waitForRequests(QStringLiteral("/send"), 1));
        // The request has arrived and its answer is held, so the control must count as sending.
        // The next tap falls into this time.
        EXPECT_TRUE(kind.isSending(control));
        tap();
        fresh.release();
        // Waits for the control to be free again before counting, so that the whole send,
        // including the refused tap, lies behind the check.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !kind.isSending(control); }));
        EXPECT_EQ(fresh.received(QStringLiteral("/send")), 1) << "the tap while the answer was held sent nothing";

        // The hold was lifted by the release, so this request is answered without any further
        // opening of the gate.
        tap();
        EXPECT_TRUE(fresh.waitForRequests(QStringLiteral("/send"), 2)) << "after the answer a click sends again";
        // The answer's handler uses the server of this round, so it has to run before the round
        // ends.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !kind.isSending(control); }));
        // The control's action refers to this round's server as well, so the control is deleted
        // first. For a list the scroll view is deleted and takes its viewport along.
        delete (qobject_cast<ScrollView*>(control->parentWidget()) ? control->parentWidget() : control);
    }
}

TEST_F(SendGateTest, TheSendLastsThroughQueuedWorkAndTheRequestsAnswersMake)
{
    auto* button = new Button(&host);
    bool chainDone = false;
    // Sent from the event loop, as the station tool does; its answer asks for more.
    QObject::connect(button, &QAbstractButton::clicked, button, [&] {
        // The click handler returns before any request exists. Unless queued work counted as part
        // of the send, the button would be free between the click and the request.
        dispatchMain([&] {
            server.send(QStringLiteral("/send"), [&] { server.send(QStringLiteral("/next"), [&] { chainDone = true; }); });
        });
    });
    // A gate of its own for the second path: the first answer can then go while the follow-up's
    // answer stays held.
    standin::AnswerGate nextHeld;
    server.server.holdAnswers(QStringLiteral("/next"), &nextHeld);
    place(button);
    click(button);
    EXPECT_TRUE(button->isSending()) << "queued work keeps the send on its way";
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/send"), 1));
    server.held.open();
    // Once the second request is here, the first answer's handler has run. The button must not
    // have become free in between.
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/next"), 1));
    EXPECT_TRUE(button->isSending()) << "the request the answer made is part of the send";
    EXPECT_EQ(button->currentState(), ControlState::Disabled);
    // A click in the second half of the chain. It must send nothing, which the count of first
    // requests at the end shows.
    click(button);
    nextHeld.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chainDone; }));
    // The flag is set inside the last answer's handler, so the send may end only after that
    // handler returns. Another turn of the event loop lets this happen.
    testsupport::processEvents();
    EXPECT_FALSE(button->isSending());
    EXPECT_EQ(button->currentState(), ControlState::Normal);
    EXPECT_EQ(server.received(QStringLiteral("/send")), 1);
}

TEST_F(SendGateTest, APressThatSendsStillClicksOnceAndHoldsTheButtonUntilTheAnswer)
{
    auto* button = new Button(&host);
    int clicks = 0;
    // Two handlers on one tap: the press sends the first request, and the release then sends the
    // second while the first is still held.
    QObject::connect(button, &QAbstractButton::pressed, button, [&] { server.send(QStringLiteral("/send")); });
    // The click's work belongs to the press's send.
    QObject::connect(button, &QAbstractButton::clicked, button, [&] {
        ++clicks;
        server.send(QStringLiteral("/next"));
    });
    standin::AnswerGate nextHeld;
    server.server.holdAnswers(QStringLiteral("/next"), &nextHeld);
    place(button);
    // The button is sending from its press on, yet the release of that same tap must get through.
    // Refusing everything while sending would lose the click.
    click(button);
    EXPECT_EQ(clicks, 1) << "the release of the tap that sent on its press still clicks";
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/next"), 1));
    // This is a new tap, so it is refused altogether: the number of clicks stays 1.
    click(button);
    EXPECT_EQ(clicks, 1);
    // Lets only the first answer go, as the second path has its own gate. One finished request out
    // of two must not free the button.
    server.held.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.answered == 1; }));
    testsupport::processEvents();
    EXPECT_TRUE(button->isSending()) << "what the click sent is still on its way";
    nextHeld.open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !button->isSending(); }));
    EXPECT_EQ(server.received(QStringLiteral("/send")), 1);
    EXPECT_EQ(server.received(QStringLiteral("/next")), 1);
}

TEST_F(SendGateTest, AMapServiceRequestKeepsTheSendOnItsWayLikeAnHttpOne)
{
    // The service address gets the path "/map", so that a "route" request arrives at "/map/route",
    // which the held server answers. The address is a static setting and is cleared at the end, or
    // later tests would send to a server that is gone.
    MapManager::setServiceAddress(QUrl(server.server.baseUrl().toString() + QStringLiteral("/map")));
    auto* button = new Button(&host);
    bool answered = false;
    QObject::connect(button, &QAbstractButton::clicked, button, [&] {
        MapServiceRequest::send(QStringLiteral("route"), {}, button, [&](MapSearchErrorCode, const QJsonObject&) {
            // What the answer asks for belongs to the tap too.
            server.send(QStringLiteral("/next"), [&] { answered = true; });
        });
    });
    place(button);
    click(button);
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/map/route"), 1));
    EXPECT_TRUE(button->isSending());
    click(button);
    // Lifts the hold on all paths, so the route's answer and the request made by its handler both
    // go through without another step.
    server.release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
    testsupport::processEvents();
    EXPECT_FALSE(button->isSending());
    EXPECT_EQ(server.received(QStringLiteral("/map/route")), 1);
    EXPECT_EQ(server.received(QStringLiteral("/next")), 1);
    MapManager::setServiceAddress({});
}

TEST_F(SendGateTest, AnOperationThatFailsOrAControlThatGoesEndsTheSend)
{
    // A request that cannot be made ends at once: the button takes the next click.
    auto* button = new Button(&host);
    int taps = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&] {
        ++taps;
        auto* operation = new HttpOperation(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:1/"))), "GET", {});
        // Both handlers are empty, so the end of the send cannot come from anything they do.
        operation->addCompletionHandler([](HttpOperation*) {}, [](HttpOperation*, const Error&) {});
        operation->start(HttpEngine::networkAccessManager());
    });
    place(button);
    click(button);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !button->isSending(); }));
    click(button);
    // The second click counts only if the failed request has ended the first send.
    EXPECT_EQ(taps, 2);

    // A control deleted while its answer is held: the answer still comes, nothing breaks.
    QPointer<Button> going = new Button(&host);
    bool answered = false;
    QObject::connect(going, &QAbstractButton::clicked, going,
                     [&] { server.send(QStringLiteral("/send"), [&] { answered = true; }); });
    place(going);
    click(going);
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/send"), 1));
    // The request's handler captures the server and a local flag, nothing of the button, so it can
    // still run after the button is deleted.
    delete going.data();
    server.release();
    EXPECT_TRUE(testsupport::waitUntil([&] { return answered; }));
}

TEST_F(SendGateTest, APageThatATapOpensLoadsOnItsOwn)
{
    // The page asks for its content as it loads and appears; the bar item that pushed it is free
    // at once.
    class LoadingPage : public ViewController {
    public:
        explicit LoadingPage(HeldServer* server)
            : m_server(server)
        {
        }

    protected:
        // Loading and appearing send one request each, so opening the page once makes the two
        // requests waited for below.
        void viewDidLoad() override { m_server->send(QStringLiteral("/page")); }
        void viewWillAppear(bool) override { m_server->send(QStringLiteral("/page")); }

    private:
        HeldServer* m_server;
    };
    auto* root = new ViewController;
    auto* navigation = new NavigationController(root);
    Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    testsupport::processEvents();
    auto* item = new BarButtonItem(QStringLiteral("打开"),
                                   [&] { navigation->pushViewController(new LoadingPage(&server), false); });
    root->navigationItem()->setRightBarButtonItem(item);
    testsupport::processEvents();
    // Triggered directly, without a mouse click. The page is pushed and shown within this call, so
    // its requests are made while the item's action runs and must still not count as the item's
    // own.
    item->trigger();
    ASSERT_TRUE(server.waitForRequests(QStringLiteral("/page"), 2));
    // Both answers are still held at this point. If the page's requests belonged to the tap, the
    // item would be sending now.
    EXPECT_FALSE(item->isSending());
    navigation->popViewControllerAnimated(false);
    item->trigger();
    // The root and the new page. A refused trigger would leave the root alone, with size 1.
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "back on the list, the item opens the page again";
    server.release();
    // Compares with the number received instead of a fixed count, as the page has been opened
    // twice and each opening sends for itself.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.answered == server.received(QStringLiteral("/page")); }));
}

TEST_F(SendGateTest, AClickWhileAPushOrPopSlidesReachesNothing)
{
    ManualClock clock;
    // The slide moves only when the test advances it, so the clicks below fall in the middle of it
    // however slow the machine is.
    testsupport::ManualAnimationDriver animations(clock);
    auto* root = new ViewController;
    auto* navigation = new NavigationController(root);
    Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    testsupport::processEvents();
    int pushes = 0;
    auto* open = new Button(root->view());
    open->setGeometry(10, 100, 355, 44);
    open->show();
    QObject::connect(open, &QAbstractButton::clicked, open, [&] {
        // Counted in the click handler itself, so a click that never reaches the button leaves the
        // number unchanged.
        ++pushes;
        auto* page = new ViewController;
        page->setTitle(QStringLiteral("第%1页").arg(pushes));
        navigation->pushViewController(page, true);
    });
    // Taken before the first push, since the root page moves during the slide. The later clicks go
    // to this same spot in the window.
    const QPoint openAt = open->mapTo(&window, open->rect().center());
    const auto clickWindow = [&](QPoint at) {
        // Sent to the native window and not to a widget, so Qt looks up the target under the point
        // as for a real mouse. A click sent straight to the button would miss what this test is
        // about.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        testsupport::processEvents();
    };

    clickWindow(openAt);
    ASSERT_EQ(pushes, 1);
    ASSERT_TRUE(navigation->isTransitioning());
    clickWindow(openAt);
    EXPECT_EQ(pushes, 1) << "the second click came while the page slid in";
    // Brings the slide to its end; the check that follows makes sure of it before the stack is
    // changed again.
    animations.advance(400);
    ASSERT_FALSE(navigation->isTransitioning());
    // A third page, so that a double pop shows: one pop leaves 2 pages, two would leave 1.
    navigation->pushViewController(new ViewController, false);
    ASSERT_EQ(navigation->viewControllers().size(), 3);

    // A double click on the back button pops one page.
    QWidget* back = navigation->navigationBar()->findChild<QWidget*>(QStringLiteral("navigationBackButton"));
    ASSERT_TRUE(back && back->isVisible());
    const QPoint backAt = back->mapTo(&window, back->rect().center());
    clickWindow(backAt);
    // Comes while the first pop is still sliding. The stack already has its new size then, so the
    // check needs no advance before it.
    clickWindow(backAt);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    animations.advance(400);
    clickWindow(backAt);
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "once the slide is over, clicks count again";
}
