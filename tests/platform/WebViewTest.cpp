// The web view in the real engine: every navigation passes should-start, the link schemes
// included; refused and link-scheme loads leave the page as it was.
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

namespace {

using platform::WebView;

// Records what the web view tells it; refuses addresses holding a marker.
struct RecordingWebDelegate : platform::WebViewDelegate {
    // Holds every call as text in the order it came, while asked keeps the requests with their
    // navigation types. Clearing one leaves the other as it was.
    QStringList events;
    QList<std::pair<QUrl, WebView::NavigationType>> asked;
    QString refuseMarker;

    std::optional<bool> webViewShouldStartLoadWithRequest(WebView*, const QUrl& request,
                                                          WebView::NavigationType type) override
    {
        asked.append({request, type});
        // The marker needs its own test for emptiness: every string contains the empty one, so
        // without it each request would be refused.
        const bool refuse = !refuseMarker.isEmpty() && request.toString(QUrl::FullyEncoded).contains(refuseMarker);
        events << (refuse ? QStringLiteral("refused ") : QStringLiteral("should "))
                + request.toString(QUrl::FullyEncoded);
        return !refuse;
    }
    void webViewDidStartLoad(WebView*) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(WebView*) override { events << QStringLiteral("finish"); }
    void webViewDidFailLoadWithError(WebView*, const platform::Error& error) override
    {
        events << QStringLiteral("fail %1").arg(error.code);
    }
    // The text is looked for in the encoded address, so a closing brace has to be given as %7D.
    bool askedAbout(const QString& text) const
    {
        return std::any_of(asked.begin(), asked.end(),
                           [&](const auto& a) { return a.first.toString(QUrl::FullyEncoded).contains(text); });
    }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(server.listen());
        // One handler answers every path that starts with /page. The title is the path without its
        // slash, so /page1 is titled page1, and the link with the id next leads to /page2.
        server.route(QStringLiteral("/page*"), [](const standin::HttpRequest& request) {
            const QByteArray name = request.path.toUtf8().mid(1);
            standin::HttpResponse response = standin::HttpResponse::text(
                "<html><head><title>" + name + "</title></head><body><a id=next href='/page2'>next</a></body></html>");
            response.contentType = "text/html; charset=utf-8";
            return response;
        });
        view.resize(320, 480);
        view.setDelegate(&delegate);
        view.show();
    }
    QUrl page(const QString& name) const { return QUrl(server.baseUrl().toString() + QLatin1Char('/') + name); }
    // Counts the finishes seen so far and waits for one more, since events may still hold those of
    // earlier loads. A failed assertion in here leaves this function only; the calling test goes
    // on.
    void loadAndWait(const QUrl& url)
    {
        const qsizetype finished = delegate.events.count(QStringLiteral("finish"));
        view.loadRequest(url);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return delegate.events.count(QStringLiteral("finish")) > finished; }, 15000));
    }
    // Runs the script and waits for its value.
    QVariant evaluate(const QString& script)
    {
        QVariant result;
        bool done = false;
        // The value arrives through a callback, so the event loop runs until done is set. The
        // separate flag lets a script without a value end the wait too.
        view.evaluateJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000));
        return result;
    }

    // Members are destroyed in reverse order: the view goes first, while its delegate and the
    // server it loads from still exist.
    standin::HttpServer server;
    RecordingWebDelegate delegate;
    WebView view;
};

} // namespace

TEST_F(WebViewTest, EveryNavigationPassesShouldStartAndARefusedOneLeavesThePageWithoutStartOrFail)
{
    // The address of page1 does not hold the marker, so the first load is let through.
    delegate.refuseMarker = QStringLiteral("api:");
    loadAndWait(page(QStringLiteral("page1")));
    EXPECT_EQ(delegate.asked.first().second, WebView::NavigationType::Other);
    // Drops the start and finish of page1, so a start seen later must come from one of the refused
    // navigations.
    delegate.events.clear();

    // The main frame by address, a hidden frame by a link scheme and by http, and capitals.
    evaluate(QStringLiteral("location.href = 'api:{\"func_id\":20}'"));
    // The closing 1 makes a plain number the value of the script, in place of the element that
    // appendChild returns.
    evaluate(QStringLiteral("var f = document.createElement('iframe'); f.style.display = 'none';"
                            "f.src = 'api:{\"func_id\":19}'; document.body.appendChild(f); 1"));
    // An ordinary http address with the marker in its query: it is refused for its text and not
    // for its scheme.
    evaluate(QStringLiteral("var g = document.createElement('iframe'); g.style.display = 'none';"
                            "g.src = '/page3?api:{\"func_id\":2}'; document.body.appendChild(g); 1"));
    evaluate(QStringLiteral("location.href = 'API:{\"func_id\":4}'"));
    // The navigations are reported some time after their scripts return, so the test waits until
    // all four have been asked about. The text 4%7D is the encoded end of the last one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return delegate.askedAbout(QStringLiteral("20")) && delegate.askedAbout(QStringLiteral("19"))
            && delegate.askedAbout(QStringLiteral("page3?api:")) && delegate.askedAbout(QStringLiteral("4%7D"));
    }));
    // The marker stays as typed in the address apart from the scheme, which is lower case.
    EXPECT_TRUE(delegate.askedAbout(QStringLiteral("api:%7B%22func_id%22:4%7D")));
    // A navigation started by the page's own script counts as a clicked link, while loadRequest
    // above gave Other.
    EXPECT_EQ(delegate.asked.last().second, WebView::NavigationType::LinkClicked);
    // An event that must not come cannot be waited for, so the loop runs for 300 ms to give a late
    // start time to show.
    testsupport::runEventLoop(300);
    EXPECT_FALSE(delegate.events.contains(QStringLiteral("start")));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("page1"));
    // The refused addresses do not replace the request of the page that is shown.
    EXPECT_EQ(view.request(), page(QStringLiteral("page1")));
    EXPECT_FALSE(view.isLoading());
}

TEST_F(WebViewTest, ALinkSchemeLetThroughLoadsNothingAndFails)
{
    loadAndWait(page(QStringLiteral("page1")));
    delegate.events.clear();
    // No marker is set in this test, so the delegate answers yes and the outcome is up to the
    // view.
    evaluate(QStringLiteral("location.href = 'ios://quenlowenhuodong'"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.size() >= 3; }));
    // The whole list is compared, so there is no finish and no second failure among the events up
    // to here.
    EXPECT_EQ(delegate.events,
              (QStringList{QStringLiteral("should ios://quenlowenhuodong"), QStringLiteral("start"),
                           QStringLiteral("fail -999")}));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("page1"));
    // The failed load leaves no entry in the history.
    EXPECT_FALSE(view.canGoBack());
}

TEST_F(WebViewTest, HistoryAndHtmlText)
{
    loadAndWait(page(QStringLiteral("page1")));
    EXPECT_FALSE(view.canGoBack());
    // Counted by hand, because the click starts the load here and loadAndWait would start one of
    // its own.
    const qsizetype finished = delegate.events.count(QStringLiteral("finish"));
    evaluate(QStringLiteral("document.getElementById('next').click(); 1"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.count(QStringLiteral("finish")) > finished; }));
    EXPECT_EQ(view.request(), page(QStringLiteral("page2")));
    EXPECT_EQ(delegate.asked.last().second, WebView::NavigationType::LinkClicked);
    EXPECT_TRUE(view.canGoBack());
    EXPECT_FALSE(view.canGoForward());

    view.goBack();
    // Both conditions are needed: a view that has not begun to go back may not be loading either,
    // and the address alone says nothing about the end of the load.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return view.request() == page(QStringLiteral("page1")) && !view.isLoading(); }));
    EXPECT_EQ(delegate.asked.last().second, WebView::NavigationType::BackForward);
    // Going back keeps page2 as the entry ahead.
    EXPECT_TRUE(view.canGoForward());

    // An HTML text is asked about as its base address; its title is the document's.
    delegate.events.clear();
    // The base address names no real page. The text is what gets loaded, and the load still
    // finishes.
    view.loadHTMLString(QStringLiteral("<html><title>没有找到</title><body>api: none</body></html>"),
                        QUrl(QStringLiteral("file:///nowhere/")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("finish")); }));
    EXPECT_EQ(delegate.events.first(), QStringLiteral("should file:///nowhere/"));
    EXPECT_EQ(view.title(), QStringLiteral("没有找到"));
}

TEST_F(WebViewTest, ALinkSchemeAServerRedirectsToIsRefusedWithoutAsking)
{
    // "/to?l=<address>" redirects there; "/frame?l=<address>" holds it in a frame.
    standin::HttpServer foreign;
    // A second server on a port of its own, so the redirect comes from another origin than the
    // page.
    ASSERT_TRUE(foreign.listen());
    foreign.route(QStringLiteral("/to"), [](const standin::HttpRequest& request) {
        standin::HttpResponse moved = standin::HttpResponse::text("moved", 302);
        // toEncoded turns the braces and quotes of the address into %7B, %22 and %7D, which gives
        // a plain ASCII header value.
        moved.headers.append(
            {"Location", QUrl(request.query.queryItemValue(QStringLiteral("l"), QUrl::FullyDecoded)).toEncoded()});
        return moved;
    });
    server.route(QStringLiteral("/frame"), [](const standin::HttpRequest& request) {
        // FullyDecoded gives the address back as it was before withAddress encoded it. The HTML
        // escaping then keeps a quote in it from ending the src attribute.
        const QString src = request.query.queryItemValue(QStringLiteral("l"), QUrl::FullyDecoded).toHtmlEscaped();
        standin::HttpResponse response = standin::HttpResponse::text(
            QStringLiteral("<html><head><title>frame</title></head><body><iframe src=\"%1\"></iframe></body></html>")
                .arg(src)
                .toUtf8());
        response.contentType = "text/html; charset=utf-8";
        return response;
    });
    // Encodes the whole address, so that a ? or = of its own stays inside the value of l. The
    // frame case needs this, as its address holds the redirecting one, which has a query too.
    const auto withAddress = [](const QUrl& base, const QString& path, const QString& address) {
        return QUrl(base.toString() + path + QStringLiteral("?l=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(address)));
    };
    for (const QString& target : {QStringLiteral("api:{\"func_id\":4}"), QStringLiteral("ios://quenlowenhuodong"),
                                  QStringLiteral("civra-v7-news:/news/1.html")}) {
        // The part before the first colon, for example ios or civra-v7-news.
        const QString scheme = target.section(QLatin1Char(':'), 0, 0);
        const QUrl redirecting = withAddress(foreign.baseUrl(), QStringLiteral("/to"), target);
        // Compares schemes and not text: the redirecting address carries the target in its query,
        // so a text search would find it there.
        const auto askedAboutTarget = [&] {
            return std::any_of(delegate.asked.begin(), delegate.asked.end(),
                               [&](const auto& a) { return a.first.scheme() == scheme; });
        };

        // The first load of a frame in a page: the page loads, the frame stays empty.
        delegate.asked.clear();
        // The delegate has no marker here and would allow everything, so it is the view that stops
        // the redirect. The page around the frame still reaches its finish.
        loadAndWait(withAddress(server.baseUrl(), QStringLiteral("/frame"), redirecting.toString()));
        EXPECT_TRUE(delegate.askedAbout(QStringLiteral("/to?l="))) << qPrintable(target);
        EXPECT_FALSE(askedAboutTarget()) << qPrintable(target);

        // A link the page follows: the load fails and the page stays.
        loadAndWait(page(QStringLiteral("page1")));
        // Cleared only after page1 has loaded, so that the first event below belongs to the
        // redirecting link.
        delegate.asked.clear();
        delegate.events.clear();
        evaluate(QStringLiteral("location.href = '%1'").arg(redirecting.toString()));
        ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("fail -999")); }))
            << qPrintable(target);
        // The link itself is asked about like any other; only the address it redirects to is not.
        EXPECT_EQ(delegate.events.first(), QStringLiteral("should ") + redirecting.toString(QUrl::FullyEncoded));
        EXPECT_FALSE(askedAboutTarget()) << qPrintable(target);
        // The script runs in the page still shown, so its title proves that page1 was not
        // replaced.
        EXPECT_EQ(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("page1"));
    }
}
