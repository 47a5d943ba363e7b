// Image loading into image views against the stand-in's picture route: placeholder, memory and
// disk hits, conditional refresh, late answers, refused addresses and bad answers.
#include "platform/ImageLoader.h"
#include "platform/HttpOperation.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/MapTileLoader.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/LoggingThreads.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using platform::ImageLoader;
using platform::ImageView;
using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// The tests build this afresh for every comparison, so each call has to give the same pixels; a
// view that still shows it has received no picture.
QImage placeholderImage()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // QImage leaves the pixels of a new image uninitialised; without the fill, two placeholders
    // could compare as different.
    image.fill(Qt::magenta);
    return image;
}

// Gives the picture a view should show for these encoded bytes, in the format that sameImage
// compares in. Bytes that cannot be decoded give a null image, which sameImage never matches.
QImage decoded(const QByteArray& bytes)
{
    return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
}

// QImage's own comparison also looks at the format, so both sides are converted first; a
// difference in alpha alone is therefore not seen. Two null images count as different, so a check
// cannot pass because neither side has a picture.
bool sameImage(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// A picture answer that sends one byte and then nothing more, the connection left open.
testsupport::EndlessAnswerServer::Answer drippingPicture(const QByteArray&)
{
    testsupport::EndlessAnswerServer::Answer answer;
    answer.head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nTransfer-Encoding: chunked\r\n\r\n";
    // One chunk of size 1 holding the byte 0xff. The zero-length chunk that ends a chunked body
    // never comes, so the client cannot take the answer as complete.
    answer.body = "1\r\n\xff\r\n";
    answer.endless = false;
    return answer;
}

// Every test gets its own server, but the loader behind loader() is the one shared by the whole
// process. SetUp therefore clears both caches and sets both limits back before each test. Tests
// that need other settings, such as slots or time-outs, make an ImageLoader of their own on a
// temporary directory.
class ImageLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that is not listening.
        ASSERT_TRUE(server.listen());
        standin::StandInImages::install(server);
        // The stated type is a picture's while the body is plain text, so the failure has to show
        // up when the bytes are decoded; the test on failed answers expects BadImageData here.
        server.route(QStringLiteral("/bad.png"), [](const HttpRequest&) {
            HttpResponse r = HttpResponse::text("this is no picture");
            r.contentType = "image/png";
            return r;
        });
        server.route(QStringLiteral("/slow/*"), [](const HttpRequest& request) {
            // Section 2 of the path is the picture's name: "/slow/old.png" splits into "", "slow"
            // and "old.png". The pictures are thus the same as on the fast route, under another
            // address.
            HttpResponse r = standin::StandInImages::answer(request.path.section(QLatin1Char('/'), 2), {});
            r.delayMs = 300; // answers after the fast route, whatever the test does meanwhile
            return r;
        });
        loader().clearMemory();
        loader().clearDisk();
        // The limits are set again because a test may lower them on the shared loader: the memory
        // test goes down to 600 KB and 1000 bytes.
        loader().setMemoryCacheLimit(64 * 1024 * 1024);
        loader().setMaximumDownloadBytes(20 * 1024 * 1024);
    }

    static ImageLoader& loader() { return ImageLoader::shared(); }
    // Joins the strings as they are, so the path has to begin with a slash.
    QUrl url(const QString& path) const { return QUrl(server.baseUrl().toString() + path); }
    QUrl picture(const QString& name) const { return url(QStringLiteral("/standin/images/") + name); }
    // Counts what reached the server for one picture, which is how the tests tell a cache hit from
    // a download.
    qsizetype requestsFor(const QString& name) const
    {
        return server.requestsTo(QStringLiteral("/standin/images/") + name).size();
    }
    // Looks at downloads only; reads from disk have their own count, pendingDiskReads(). It also
    // holds before anything has started, so many waits pair it with a request count or a delivery.
    static bool idle() { return loader().pendingDownloads() == 0; }

    // New for each test, so its list of requests starts empty and totals can be compared exactly.
    standin::HttpServer server;
};

// One call of a completion handler, kept for later checks. The type None stands for a picture that
// came from the network, or for no picture at all.
struct Delivery {
    QImage image;
    platform::Error error;
    ImageLoader::CacheType type = ImageLoader::CacheType::None;
};

} // namespace

TEST_F(ImageLoading, PlaceholderUntilThePictureArrivesThenMemoryAndDiskServeWithoutARequest)
{
    const QImage expected = decoded(standin::StandInImages::picture(QStringLiteral("tile-1.jpg")));
    ImageView view;
    QList<Delivery> deliveries;
    view.setImageWithURL(
        picture(QStringLiteral("tile-1.jpg")), placeholderImage(), ImageLoader::NoOptions,
        [&](const QImage& image, const platform::Error& error, ImageLoader::CacheType type, const QUrl&) {
            deliveries.append({image, error, type});
        });
    // The event loop has not run since the call, so no answer can have been handled yet: the
    // placeholder and the new address must both be in place when setImageWithURL returns.
    EXPECT_TRUE(sameImage(view.image(), placeholderImage()));
    EXPECT_EQ(view.imageURL(), picture(QStringLiteral("tile-1.jpg")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !deliveries.isEmpty(); }));
    EXPECT_TRUE(sameImage(view.image(), expected));
    EXPECT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first().type, ImageLoader::CacheType::None);
    EXPECT_TRUE(deliveries.first().error.isNull());

    // Memory: the picture is there at once; then (memory cleared) disk: the placeholder until
    // the picture is decoded, on the main thread. Neither asks the network.
    const struct {
        // The order of the two rows matters. The first uses the memory entry left by the download
        // above; the second clears it, so that the same address can only be served from disk.
        bool clearMemory;
        ImageLoader::CacheType type;
    } hits[] = {{false, ImageLoader::CacheType::Memory}, {true, ImageLoader::CacheType::Disk}};
    for (const auto& hit : hits) {
        if (hit.clearMemory)
            loader().clearMemory();
        ImageView again;
        // Stays empty until the handler runs, which lets the test see whether the delivery came
        // during the call or after it.
        std::optional<ImageLoader::CacheType> type;
        QThread* deliveredOn = nullptr;
        again.setImageWithURL(picture(QStringLiteral("tile-1.jpg")), placeholderImage(), ImageLoader::NoOptions,
                              [&](const QImage&, const platform::Error&, ImageLoader::CacheType t, const QUrl&) {
                                  type = t;
                                  deliveredOn = QThread::currentThread();
                              });
        // A disk hit must not have delivered when the call returns, as its decoding is still going
        // on. A memory hit skips this block and has no wait, so the check of the type below also
        // proves that its handler ran inside the call.
        if (hit.type == ImageLoader::CacheType::Disk) {
            EXPECT_FALSE(type.has_value());
            EXPECT_TRUE(sameImage(again.image(), placeholderImage()));
            ASSERT_TRUE(testsupport::waitUntil([&] { return type.has_value(); }));
        }
        EXPECT_EQ(type, hit.type);
        // Handlers run on the thread that asked, even when the picture was decoded elsewhere.
        EXPECT_EQ(deliveredOn, QThread::currentThread());
        EXPECT_TRUE(sameImage(again.image(), expected));
    }
    // Three loads of the same address, one request: the memory and disk rounds added none.
    EXPECT_EQ(requestsFor(QStringLiteral("tile-1.jpg")), 1);
}

TEST_F(ImageLoading, ADiskHitServesEveryCallerOnceAndViewsThatMovedOnGetNothing)
{
    const QStringList names = {QStringLiteral("tile-2.jpg"), QStringLiteral("tile-3.jpg")};
    // Fills the disk cache with both pictures. Clearing memory afterwards forces every load below
    // to go through a disk read.
    loader().prefetchURLs({picture(names[0]), picture(names[1])});
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle(); }));
    loader().clearMemory();

    QStringList delivered;
    // Notes only the file name of the address delivered, so the final list shows which picture
    // each surviving view got.
    const auto record = [&](const QImage&, const platform::Error&, ImageLoader::CacheType, const QUrl& from) {
        delivered.append(from.fileName());
    };
    // Two views on one picture share its decode; one of them moves on to the other picture,
    // and a third view goes while its picture is decoded.
    ImageView stays, movesOn;
    stays.setImageWithURL(picture(names[0]), placeholderImage(), ImageLoader::NoOptions, record);
    movesOn.setImageWithURL(picture(names[0]), placeholderImage(), ImageLoader::NoOptions, record);
    // Both views wait on the same address, so there is one read and not two.
    EXPECT_EQ(loader().pendingDiskReads(), 1);
    // The first read goes on, because the other view still waits for it; this view starts a second
    // read and must get nothing from the first.
    movesOn.setImageWithURL(picture(names[1]), placeholderImage(), ImageLoader::NoOptions, record);
    auto* gone = new ImageView;
    gone->setImageWithURL(picture(names[1]), placeholderImage(), ImageLoader::NoOptions, record);
    // The read that this view joined has another view waiting, so it stays pending and the count
    // below is 2. The deleted view's handler must not run.
    delete gone;
    EXPECT_EQ(loader().pendingDiskReads(), 2);

    ASSERT_TRUE(testsupport::waitUntil([&] { return loader().pendingDiskReads() == 0 && delivered.size() == 2; }));
    // Gives a surplus delivery the chance to arrive before the list is compared.
    testsupport::processEvents();
    // The two decodes may finish in either order, so the names are sorted to match the order in
    // the list of names.
    delivered.sort();
    EXPECT_EQ(delivered, names);
    EXPECT_TRUE(sameImage(stays.image(), decoded(standin::StandInImages::picture(names[0]))));
    EXPECT_TRUE(sameImage(movesOn.image(), decoded(standin::StandInImages::picture(names[1]))));
    EXPECT_FALSE(loader().imageFromMemoryCache(picture(names[1])).isNull());
    // Both requests come from the prefetch; the views were served from disk.
    EXPECT_EQ(server.requests().size(), 2);

    // A read no one waits for any more is dropped.
    loader().clearMemory();
    ImageView leaves;
    leaves.setImageWithURL(picture(names[0]), placeholderImage(), ImageLoader::NoOptions, record);
    // Setting an image ends this view's wait. It was the only one waiting, so the read is gone
    // from the count at once, without the event loop running.
    leaves.setImage(QImage());
    EXPECT_EQ(loader().pendingDiskReads(), 0);
    ImageView later;
    // A new load of the same address after the dropped read must start again and deliver. The
    // expected total of 3 is the two names from before plus this one; a call for the view that
    // left would make it 4.
    later.setImageWithURL(picture(names[0]), placeholderImage(), ImageLoader::NoOptions, record);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delivered.size() == 3; }));
    testsupport::processEvents();
    EXPECT_EQ(delivered.size(), 3);
    EXPECT_TRUE(leaves.image().isNull());
    EXPECT_FALSE(later.image().isNull());
}

TEST_F(ImageLoading, RefreshShowsTheCachedPictureThenAskConditionallyAndA304KeepsIt)
{
    const QString name = QStringLiteral("refresh.png");
    QList<Delivery> first;
    ImageView view;
    // With an empty cache the refresh option behaves like a plain load. This also puts the picture
    // and its entity tag in the cache for the second half.
    view.setImageWithURL(picture(name), placeholderImage(), ImageLoader::RefreshCached,
                         [&](const QImage& image, const platform::Error& e, ImageLoader::CacheType t, const QUrl&) {
                             first.append({image, e, t});
                         });
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle() && !first.isEmpty(); }));
    EXPECT_EQ(first.size(), 1); // nothing cached: one download, one delivery

    QList<Delivery> deliveries;
    ImageView refreshed;
    refreshed.setImageWithURL(
        picture(name), placeholderImage(), ImageLoader::RefreshCached,
        [&](const QImage& image, const platform::Error& e, ImageLoader::CacheType t, const QUrl&) {
            deliveries.append({image, e, t});
        });
    // The cached picture at once, the question afterwards.
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first().type, ImageLoader::CacheType::Memory);
    EXPECT_TRUE(sameImage(refreshed.image(), first.first().image));
    // The second request must have reached the server and its download must have ended; only then
    // can the 304 have been handled.
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle() && requestsFor(name) == 2; }));
    const HttpRequest conditional = server.requestsTo(QStringLiteral("/standin/images/") + name).last();
    EXPECT_EQ(conditional.header("if-none-match"),
              standin::StandInImages::entityTag(standin::StandInImages::picture(name)));
    testsupport::processEvents();
    EXPECT_EQ(deliveries.size(), 1); // the 304 kept the picture and delivered nothing more
    EXPECT_TRUE(sameImage(refreshed.image(), first.first().image));
}

TEST_F(ImageLoading, RefreshReplacesAPictureThatChangedOnTheServer)
{
    QByteArray current = standin::StandInImages::picture(QStringLiteral("before.png"));
    // The handler holds a reference to the local bytes and works out the tag on each request.
    // Assigning new bytes later changes both the body and the tag that the server gives.
    server.route(QStringLiteral("/changing.png"), [&current](const HttpRequest& request) {
        HttpResponse r;
        r.headers.append({"ETag", standin::StandInImages::entityTag(current)});
        if (request.header("if-none-match") == standin::StandInImages::entityTag(current)) {
            // A request carrying the tag of the present bytes gets a 304 with no body. After the
            // change the loader still sends the old tag, which no longer matches, so the full new
            // picture is sent.
            r.status = 304;
            r.contentType.clear();
        } else {
            r.body = current;
            r.contentType = "image/png";
        }
        return r;
    });
    ImageView view;
    view.setImageWithURL(url(QStringLiteral("/changing.png")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view.image().isNull(); }));

    current = standin::StandInImages::picture(QStringLiteral("after.png"));
    QList<ImageLoader::CacheType> types;
    view.setImageWithURL(
        url(QStringLiteral("/changing.png")), placeholderImage(), ImageLoader::RefreshCached,
        [&](const QImage&, const platform::Error&, ImageLoader::CacheType t, const QUrl&) { types.append(t); });
    // The old picture is shown from memory first, although the server already has the new one.
    EXPECT_TRUE(sameImage(view.image(), decoded(standin::StandInImages::picture(QStringLiteral("before.png")))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return types.size() == 2; }));
    // Two deliveries in a fixed order: the cached picture, then the changed one from the network.
    // An unchanged picture would have ended after the first.
    EXPECT_EQ(types, (QList<ImageLoader::CacheType>{ImageLoader::CacheType::Memory, ImageLoader::CacheType::None}));
    EXPECT_TRUE(sameImage(view.image(), decoded(current)));
    // The memory entry is replaced too, so a later plain load does not bring the old picture back.
    EXPECT_TRUE(sameImage(loader().imageFromMemoryCache(url(QStringLiteral("/changing.png"))), decoded(current)));
}

TEST_F(ImageLoading, ALateAnswerForTheOldAddressIsDropped)
{
    ImageView view;
    view.setImageWithURL(url(QStringLiteral("/slow/old.png")), placeholderImage());
    // This is asked second but answered first, as the slow route waits 300 ms. The old answer
    // therefore arrives when the view already has another address.
    view.setImageWithURL(picture(QStringLiteral("new.png")), placeholderImage());
    // A view that goes while its picture is on the way.
    auto* gone = new ImageView;
    gone->setImageWithURL(url(QStringLiteral("/slow/gone.png")));
    delete gone;

    // Three requests and no pending download mean that the late answers have come in too, so the
    // checks below look at the state after them.
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle() && server.requests().size() == 3; }));
    testsupport::processEvents();
    EXPECT_TRUE(sameImage(view.image(), decoded(standin::StandInImages::picture(QStringLiteral("new.png")))));
    EXPECT_EQ(view.imageURL(), picture(QStringLiteral("new.png")));
    // Both slow downloads had started, so they finished into the cache.
    EXPECT_FALSE(loader().imageFromMemoryCache(url(QStringLiteral("/slow/old.png"))).isNull());
    EXPECT_FALSE(loader().imageFromMemoryCache(url(QStringLiteral("/slow/gone.png"))).isNull());

    // An image set from code drops the answer as well.
    view.setImageWithURL(url(QStringLiteral("/slow/later.png")), placeholderImage());
    // The view's image is now null, so any later picture would show. The wait below still expects
    // a fourth request: leaving the view does not stop the download.
    view.setImage(QImage());
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle() && server.requests().size() == 4; }));
    testsupport::processEvents();
    EXPECT_TRUE(view.image().isNull());
}

TEST_F(ImageLoading, OnlyHttpAndHttpsAddressesAreAsked)
{
    // Covers other schemes, one of them in capitals, an http address without a host, a relative
    // address and an empty one.
    const QString refused[] = {
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("FILE:///etc/passwd"),
        QStringLiteral("data:image/png;base64,iVBORw0KGgo="),
        QStringLiteral("ftp://127.0.0.1/a.png"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("http://"),
        QStringLiteral("/standin/images/relative.png"),
        QString(),
    };
    for (const QString& address : refused) {
        SCOPED_TRACE(address.toStdString());
        ImageView view;
        std::optional<platform::Error> error;
        view.setImageWithURL(QUrl(address), placeholderImage(), ImageLoader::NoOptions,
                             [&](const QImage& image, const platform::Error& e, ImageLoader::CacheType, const QUrl&) {
                                 EXPECT_TRUE(image.isNull());
                                 error = e;
                             });
        // No wait is needed, and the handler's captured local is set before the call returns. The
        // error is a plain refusal, with nothing tried on the network.
        ASSERT_TRUE(error.has_value()); // refused at once
        EXPECT_EQ(error->domain, ImageLoader::ErrorDomain);
        EXPECT_EQ(error->code, ImageLoader::UnsupportedURL);
        EXPECT_TRUE(sameImage(view.image(), placeholderImage()));
    }
    EXPECT_TRUE(idle());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ImageLoading, FailedAnswersLeaveThePlaceholderAndAreNotAskedAgainUnlessRetried)
{
    const struct {
        QString path;
        int code;
    } cases[] = {
        {QStringLiteral("/bad.png"), ImageLoader::BadImageData},
        {QStringLiteral("/standin/images/..hidden.png"), ImageLoader::HTTPStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ImageView view;
        std::optional<platform::Error> error;
        auto record = [&](const QImage&, const platform::Error& e, ImageLoader::CacheType, const QUrl&) { error = e; };
        view.setImageWithURL(url(c.path), placeholderImage(), ImageLoader::NoOptions, record);
        ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error->code, c.code);
        EXPECT_TRUE(sameImage(view.image(), placeholderImage()));
        EXPECT_EQ(server.requestsTo(c.path).size(), 1);

        // The old error has to go first; otherwise the check after the next call would pass on it.
        // The second load then reports FailedBefore inside the call, and the request count stays
        // at 1.
        error.reset();
        view.setImageWithURL(url(c.path), placeholderImage(), ImageLoader::NoOptions, record);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, ImageLoader::FailedBefore);
        EXPECT_EQ(server.requestsTo(c.path).size(), 1);

        error.reset();
        // RetryFailed passes over the remembered failure, so the server sees a second request.
        view.setImageWithURL(url(c.path), placeholderImage(), ImageLoader::RetryFailed, record);
        ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); }));
        EXPECT_EQ(server.requestsTo(c.path).size(), 2);
    }
}

TEST_F(ImageLoading, PassingFailuresAreAskedAgainAfterAShortBackOff)
{
    platform::ManualClock clock(1000);
    platform::Clock::setCurrent(&clock);
    // The clock is a local, so the global pointer to it must be cleared before it is destroyed.
    // The guard is declared after the clock and so runs before it goes, also when a fatal
    // assertion leaves the test early.
    const auto restore = qScopeGuard([] { platform::Clock::setCurrent(nullptr); });
    std::optional<Delivery> got;
    // Loads one address and waits for its handler, which leaves the outcome in the shared
    // variable. Clearing that first keeps an earlier outcome from ending the wait. It works for
    // answers given inside the call as well as for later ones.
    const auto load = [&](const QUrl& address) {
        got.reset();
        loader().loadImage(address, ImageLoader::NoOptions,
                           [&](const QImage& image, const platform::Error& e, ImageLoader::CacheType t, const QUrl&) {
                               got = Delivery{image, e, t};
                           });
        return testsupport::waitUntil([&] { return got.has_value(); });
    };
    // 408 and 429 are in the client error range but are treated as passing, unlike the 404 further
    // down.
    for (const int status : {503, 500, 408, 429}) {
        SCOPED_TRACE(status);
        const QString path = QStringLiteral("/flaky/%1").arg(status);
        int failuresLeft = 2;
        server.route(path, [&failuresLeft, status](const HttpRequest&) {
            // The value is compared before it is lowered: 2 and 1 give failures, 0 gives the
            // picture. The first two requests fail and the third succeeds.
            if (failuresLeft-- > 0)
                return HttpResponse::text("later", status);
            return standin::StandInImages::answer(QStringLiteral("flaky.png"), {});
        });
        ASSERT_TRUE(load(url(path)));
        EXPECT_EQ(got->error.code, ImageLoader::HTTPStatus);
        // Within the back-off nothing is asked.
        ASSERT_TRUE(load(url(path)));
        EXPECT_EQ(got->error.code, ImageLoader::FailedBefore);
        EXPECT_EQ(server.requestsTo(path).size(), 1);

        // With D for the first delay, the first failure is at 1000 ms and the next request may go
        // at 1000 + D. That one fails too and doubles the wait: at 1000 + 2D the address is still
        // held back, and at 1000 + 3D it is asked for the third time. Time moves only through
        // advance(), so these limits are exact.
        clock.advance(ImageLoader::FirstRetryDelayMs);
        ASSERT_TRUE(load(url(path)));
        EXPECT_EQ(got->error.code, ImageLoader::HTTPStatus);
        EXPECT_EQ(server.requestsTo(path).size(), 2);
        // A second failure in a row waits twice as long.
        clock.advance(ImageLoader::FirstRetryDelayMs);
        ASSERT_TRUE(load(url(path)));
        EXPECT_EQ(got->error.code, ImageLoader::FailedBefore);
        clock.advance(ImageLoader::FirstRetryDelayMs);
        ASSERT_TRUE(load(url(path)));
        EXPECT_EQ(got->error.code, 0);
        EXPECT_FALSE(got->image.isNull());
        EXPECT_EQ(server.requestsTo(path).size(), 3);
    }
    // No connection passes as well.
    testsupport::RefusingPort refusing;
    // Nothing accepts connections on this port, so the load fails without any HTTP status and is
    // reported as Transport. It follows the same back-off as the passing statuses.
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1/p.png").arg(refusing.port()));
    ASSERT_TRUE(load(unreachable));
    EXPECT_EQ(got->error.code, ImageLoader::Transport);
    ASSERT_TRUE(load(unreachable));
    EXPECT_EQ(got->error.code, ImageLoader::FailedBefore);
    clock.advance(ImageLoader::FirstRetryDelayMs);
    ASSERT_TRUE(load(unreachable));
    EXPECT_EQ(got->error.code, ImageLoader::Transport);

    // A client error stays for the session.
    server.route(QStringLiteral("/gone.png"), [](const HttpRequest&) { return HttpResponse::text("gone", 404); });
    std::optional<platform::Error> error;
    const auto record = [&](const QImage&, const platform::Error& e, ImageLoader::CacheType, const QUrl&) { error = e; };
    loader().loadImage(url(QStringLiteral("/gone.png")), ImageLoader::NoOptions, record);
    ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); }));
    // Ten times the longest back-off goes by and the address is still held back, so this failure
    // does not depend on the clock.
    clock.advance(ImageLoader::MaxRetryDelayMs * 10);
    error.reset();
    loader().loadImage(url(QStringLiteral("/gone.png")), ImageLoader::NoOptions, record);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ImageLoader::FailedBefore);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/gone.png")).size(), 1);
}

TEST_F(ImageLoading, PrefetchAndSimultaneousViewsShareOneDownloadEach)
{
    // The file address takes part in the list but leads to no request; the total of 3 at the end
    // is p1, p2 and the shared picture.
    loader().prefetchURLs(
        {picture(QStringLiteral("p1.png")), picture(QStringLiteral("p2.jpg")), QUrl(QStringLiteral("file:///x.png"))});
    ImageView a, b;
    // Both views ask before the event loop runs, so the second joins the download of the first.
    a.setImageWithURL(picture(QStringLiteral("shared.png")));
    b.setImageWithURL(picture(QStringLiteral("shared.png")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle() && !b.image().isNull(); }));
    EXPECT_TRUE(sameImage(a.image(), b.image()));
    EXPECT_EQ(requestsFor(QStringLiteral("shared.png")), 1);
    for (const QString& name : {QStringLiteral("p1.png"), QStringLiteral("p2.jpg")}) {
        EXPECT_EQ(requestsFor(name), 1);
        std::optional<ImageLoader::CacheType> type;
        ImageView view;
        view.setImageWithURL(
            picture(name), {}, ImageLoader::NoOptions,
            [&](const QImage&, const platform::Error&, ImageLoader::CacheType t, const QUrl&) { type = t; });
        // There is no wait before this check: prefetched pictures are in memory and are delivered
        // inside the call.
        EXPECT_EQ(type, ImageLoader::CacheType::Memory);
    }
    // Prefetching what is cached asks nothing.
    loader().prefetchURLs({picture(QStringLiteral("p1.png"))});
    EXPECT_TRUE(idle());
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(ImageLoading, MemoryStaysWithinItsLimitAndOversizedAnswersAreDropped)
{
    // Set before the prefetch, so that memory has to give up entries while the eight pictures come
    // in.
    loader().setMemoryCacheLimit(600 * 1024);
    QList<QUrl> urls;
    for (int i = 0; i < 8; ++i)
        urls.append(picture(QStringLiteral("m%1.png").arg(i)));
    loader().prefetchURLs(urls);
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle(); }));
    // A cache that kept nothing would also stay within the limit; this makes sure that it holds
    // something.
    EXPECT_GT(loader().memoryCacheCost(), 0);
    EXPECT_LE(loader().memoryCacheCost(), 600 * 1024);
    // What memory let go of is still on disk.
    for (const QUrl& u : urls)
        EXPECT_FALSE(loader().imageFromCache(u).isNull());

    // Lowered only now, as the prefetch above needed the normal limit. The picture asked for next
    // has not been loaded before, so it has to come over the network.
    loader().setMaximumDownloadBytes(1000);
    std::optional<platform::Error> error;
    ImageView view;
    view.setImageWithURL(
        picture(QStringLiteral("big.png")), placeholderImage(), ImageLoader::NoOptions,
        [&](const QImage&, const platform::Error& e, ImageLoader::CacheType, const QUrl&) { error = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->code, ImageLoader::TooLarge);
    EXPECT_TRUE(sameImage(view.image(), placeholderImage()));
}

// Whether the answer states a length past the limit (refused when its headers come, though no
// byte follows), is endless, or is slightly over and arrives in one piece before anything looks
// at it, it is refused as too large.
TEST_F(ImageLoading, AnswersOverTheLimitAreRefusedHoweverTheyArrive)
{
    constexpr qint64 Limit = 1024 * 1024;
    QByteArray over = standin::StandInImages::picture(QStringLiteral("tile-1.jpg"));
    // Pads the JPEG with zero bytes to exactly one byte over the limit, which needs a picture no
    // larger than that. JPEG decoders stop at the end marker, so the padded bytes could still be
    // shown as a picture and only their length is a reason to refuse them.
    over.append(QByteArray(Limit + 1 - over.size(), '\0'));
    testsupport::EndlessAnswerServer pictures(testsupport::EndlessAnswerServer::oversized("image/jpeg", over));
    QTemporaryDir dir;
    // The directory is declared before the loader so that it outlives it.
    ImageLoader own(dir.path());
    own.setMaximumDownloadBytes(Limit);
    own.setTransferTimeout(600000); // no silence time-out comes to help
    const QString paths[] = {QStringLiteral("/stated"), QStringLiteral("/endless"), QStringLiteral("/chunked"),
                             QStringLiteral("/closed")};
    QMap<QString, platform::Error> errors;
    for (const QString& path : paths) {
        // The path is captured by value and used as the key, so the four answers can come in any
        // order.
        own.loadImage(pictures.url(path), ImageLoader::NoOptions,
                      [&errors, path](const QImage&, const platform::Error& e, ImageLoader::CacheType, const QUrl&) {
                          errors.insert(path, e);
                      });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return errors.size() == qsizetype(std::size(paths)); }));
    for (const QString& path : paths)
        EXPECT_EQ(errors.value(path).code, ImageLoader::TooLarge) << path.toStdString();
    // The refused answer must not have been kept, neither in memory nor on disk.
    EXPECT_TRUE(own.imageFromCache(pictures.url(QStringLiteral("/closed"))).isNull());
}

// A download that drips on past its deadline (on the current Clock) fails as a time-out and
// gives its slot to the next picture.
TEST_F(ImageLoading, ADownloadStillComingAtItsDeadlineFailsAndFreesItsSlot)
{
    platform::ManualClock clock(1000);
    platform::Clock::setCurrent(&clock);
    const auto restore = qScopeGuard([] { platform::Clock::setCurrent(nullptr); });
    testsupport::EndlessAnswerServer dripping(drippingPicture);
    QTemporaryDir dir;
    ImageLoader own(dir.path());
    // Exactly as many slots as dripping pictures, so the healthy one can start only when one of
    // them is given up.
    own.setMaxConcurrentDownloads(2);
    own.setTransferTimeout(600000);
    QList<platform::Error> dripped;
    for (int i = 0; i < 2; ++i) {
        own.loadImage(dripping.url(QStringLiteral("/%1.jpg").arg(i)), ImageLoader::NoOptions,
                      [&](const QImage&, const platform::Error& e, ImageLoader::CacheType, const QUrl&) {
                          dripped.append(e);
                      });
    }
    QImage healthy;
    own.loadImage(picture(QStringLiteral("tile-1.jpg")), ImageLoader::NoOptions,
                  [&](const QImage& image, const platform::Error&, ImageLoader::CacheType, const QUrl&) {
                      healthy = image;
                  });
    ASSERT_TRUE(testsupport::waitUntil([&] { return dripping.requestCount() == 2; }));
    // Lets a healthy request that was wrongly started reach the server before the count of zero is
    // checked.
    testsupport::processEvents();
    EXPECT_EQ(requestsFor(QStringLiteral("tile-1.jpg")), 0); // both slots are taken

    // Both downloads started while the clock stood still, so they share one deadline. One
    // millisecond short of it nothing happens; the last one ends both. The failures are delivered
    // from inside advance(), which is why no wait follows.
    clock.advance(ImageLoader::DeadlineMs - 1);
    EXPECT_TRUE(dripped.isEmpty());
    clock.advance(1);
    ASSERT_EQ(dripped.size(), 2);
    for (const platform::Error& error : dripped) {
        EXPECT_EQ(error.code, ImageLoader::Transport);
        // Transport also stands for a connection that could not be made; the description is what
        // tells a time-out apart.
        EXPECT_EQ(error.description, platform::HttpOperation::TimedOutDescription);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return !healthy.isNull(); }));
    // The loader must also close the connections, not just report the failure.
    EXPECT_TRUE(testsupport::waitUntil([&] { return dripping.closedCount() == 2; }));
}

TEST_F(ImageLoading, ADamagedDiskEntryIsAskedForAgain)
{
    QTemporaryDir dir;
    ImageLoader own(dir.path());
    const QUrl address = picture(QStringLiteral("damaged.png"));
    bool done = false;
    own.loadImage(address, ImageLoader::NoOptions,
                  [&](const QImage&, const platform::Error&, ImageLoader::CacheType, const QUrl&) { done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    // Damage every cache file's tail (the picture's bytes).
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Half the length cuts off the end of the entry, while the file keeps its name and is
        // still found for the address.
        file.resize(file.size() / 2);
    }
    // Without this the undamaged picture in memory would be served and the damaged entry would
    // never be read.
    own.clearMemory();
    QImage image;
    own.loadImage(address, ImageLoader::NoOptions,
                  [&](const QImage& i, const platform::Error&, ImageLoader::CacheType, const QUrl&) { image = i; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !image.isNull(); }));
    // One request from the first load and one because the entry on disk was no use. The caller
    // sees only the picture.
    EXPECT_EQ(requestsFor(QStringLiteral("damaged.png")), 2);
}

// One entry whose metadata holds a value nested 200,000 deep: Qt's own reader would overflow its
// stack on every start that shows the picture. The entry is set aside and the picture asked again.
TEST_F(ImageLoading, AnEntryQtCannotReadSafelyIsSetAsideAndThePictureAskedAgain)
{
    QTemporaryDir dir;
    const QUrl address = picture(QStringLiteral("nested.png"));
    {
        // The first loader lives only in this block, so it is gone before its entry is changed.
        // The second loader then meets the entry as a new start of the program would.
        ImageLoader first(dir.path());
        bool done = false;
        first.loadImage(address, ImageLoader::NoOptions,
                        [&](const QImage&, const platform::Error&, ImageLoader::CacheType, const QUrl&) { done = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    }
    QString entry;
    QDirIterator it(dir.path(), {QStringLiteral("*.d")}, QDir::Files, QDirIterator::Subdirectories);
    // Only one picture was stored in this directory, so the last match is the one entry.
    while (it.hasNext())
        entry = it.next();
    ASSERT_FALSE(entry.isEmpty());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The attribute count (none) stands before the header count and the first header, "ETag".
    const qsizetype headers = bytes.indexOf(QByteArrayLiteral("\0\0\0\x04" "ETag"));
    // Also catches the -1 that indexOf gives when nothing is found, and makes sure that there is
    // room for the two counts in front.
    ASSERT_GT(headers, 8);
    QByteArray nested = QByteArray::fromHex("00000001" "00000000"); // one attribute, the status code
    // Each round opens a list whose only element is the next list. At 9 bytes a round this adds
    // 1,800,000 bytes, so a reader that calls itself for each level would go 200,000 calls deep.
    for (int i = 0; i < 200000; ++i)
        nested += QByteArray::fromHex("00000009" "00" "00000001"); // a list of one
    nested += QByteArray::fromHex("00000000" "00");
    // The header count takes the 4 bytes before the match and the attribute count the 4 before
    // those, hence 8 back. The zero count is replaced by a count of one and its nested value;
    // everything after it stays as it was.
    bytes.replace(headers - 8, 4, nested);
    // Reading left the position at the end of the file. The new bytes are longer than the old
    // ones, so writing from the start covers the whole old content.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    ImageLoader next(dir.path());
    QImage image;
    next.loadImage(address, ImageLoader::NoOptions,
                   [&](const QImage& i, const platform::Error&, ImageLoader::CacheType, const QUrl&) { image = i; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !image.isNull(); }));
    EXPECT_EQ(requestsFor(QStringLiteral("nested.png")), 2);
    // Set aside means renamed: the entry is kept under its old name with this suffix, out of the
    // way of the new one.
    EXPECT_TRUE(QFile::exists(entry + QStringLiteral(".unreadable")));
}

// Past the pixel bound a picture is read smaller (never whole) where Qt's reader scales while it
// reads, and refused without being read where it does not or where the source is past what may be
// read smaller. A 4096 x 4096 PNG is 58 KB on the wire and 64 MB whole.
TEST_F(ImageLoading, PicturesPastThePixelBoundAreReadSmallerOrRefused)
{
    // The stated size is what the source says of itself, not what is expected back; the checks
    // below work out from it whether the picture must be whole or smaller.
    const struct Case {
        const char* name;
        QByteArray bytes;
        QSize stated; // empty: refused
    } cases[] = {
        {"small.png", testsupport::encodedPicture({300, 200}, QImage::Format_RGB32, "PNG"), {300, 200}},
        {"square.png", testsupport::encodedPicture({4096, 4096}, QImage::Format_ARGB32, "PNG"), {4096, 4096}},
        {"wide.jpg", testsupport::encodedPicture({6000, 1500}, QImage::Format_RGB32, "JPEG"), {6000, 1500}},
        {"drawing.svg", testsupport::svgStating({40000, 30000}), {40000, 30000}},
        {"palette.png", testsupport::encodedPicture({4096, 4096}, QImage::Format_Indexed8, "PNG"), {}},
        {"stated.jpg", testsupport::jpegStating({60000, 60000}), {}},
    };
    QHash<QString, QByteArray> bodies;
    for (const Case& c : cases)
        bodies.insert(QString::fromLatin1(c.name), c.bytes);
    server.route(QStringLiteral("/bound/*"), [&bodies](const HttpRequest& request) {
        HttpResponse r;
        r.body = bodies.value(request.path.section(QLatin1Char('/'), 2));
        // The type says nothing about the format, so the loader has to find it from the bytes.
        r.contentType = "application/octet-stream";
        return r;
    });
    QTemporaryDir dir;
    ImageLoader own(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Delivery> delivery;
        own.loadImage(url(QStringLiteral("/bound/") + QLatin1String(c.name)), ImageLoader::NoOptions,
                      [&](const QImage& image, const platform::Error& error, ImageLoader::CacheType type,
                          const QUrl&) { delivery = Delivery{image, error, type}; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return delivery.has_value(); }));
        if (c.stated.isEmpty()) {
            EXPECT_TRUE(delivery->image.isNull());
            EXPECT_EQ(delivery->error.code, ImageLoader::TooLarge);
            continue;
        }
        const QSize size = delivery->image.size();
        if (size.isEmpty()) {
            // Reports the case and goes on with the next one; an empty size would lead to a
            // division by zero in the ratio below.
            ADD_FAILURE() << "no picture: " << delivery->error.description.toStdString();
            continue;
        }
        // Widened before multiplying: 40000 x 30000 is 1,200,000,000, more than half of what a
        // 32-bit int can hold, so a slightly larger case would overflow.
        const qint64 stated = qint64(c.stated.width()) * c.stated.height();
        if (stated <= ImageLoader::MaxDecodedPixels) {
            EXPECT_EQ(size, c.stated);
            continue;
        }
        const qint64 pixels = qint64(size.width()) * size.height();
        EXPECT_LE(pixels, ImageLoader::MaxDecodedPixels);
        // Together with the check above, this asks for a result between 90 and 100 percent of the
        // bound, so a picture is not made much smaller than needed.
        EXPECT_GT(pixels, ImageLoader::MaxDecodedPixels * 9 / 10);
        // The proportions must survive: the 6000 x 1500 picture has a ratio of 4, and the smaller
        // one must be within 0.01 of it.
        EXPECT_NEAR(double(size.width()) / size.height(), double(c.stated.width()) / c.stated.height(), 0.01);
    }
}

// Sizing (for an SVG, parsing the whole document) and decoding run on workers, for pictures from
// the network and from disk and for map tiles: the SVG parser's warnings come from threads other
// than the window's.
TEST_F(ImageLoading, PicturesAndTilesAreSizedAndDecodedOffTheWindowThread)
{
    server.route(QStringLiteral("/drawn/*"), [](const HttpRequest&) {
        HttpResponse r;
        r.body = testsupport::svgStating({300, 200});
        r.contentType = "image/svg+xml";
        return r;
    });
    // Has to exist before the first load, so that no parse goes unnoticed. It notes the threads
    // that log under this category.
    testsupport::LoggingThreads parserWarnings("qt.svg");
    QTemporaryDir dir;
    ImageLoader own(dir.path());
    // The first round downloads the picture and so fills the disk cache; the second clears memory
    // and is served from disk. Both parse the same document again.
    for (const ImageLoader::CacheType from : {ImageLoader::CacheType::None, ImageLoader::CacheType::Disk}) {
        own.clearMemory();
        std::optional<Delivery> delivery;
        own.loadImage(url(QStringLiteral("/drawn/picture.svg")), ImageLoader::NoOptions,
                      [&](const QImage& image, const platform::Error& error, ImageLoader::CacheType type,
                          const QUrl&) { delivery = Delivery{image, error, type}; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return delivery.has_value(); }));
        EXPECT_EQ(delivery->image.size(), QSize(300, 200));
        EXPECT_EQ(delivery->type, from);
    }
    platform::MapTileLoader tiles;
    const QString urlTemplate = url(QStringLiteral("/drawn/{z}/{x}/{y}.svg")).toString();
    tiles.tile(urlTemplate, 1, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return tiles.loadingCount() == 0; }));
    EXPECT_EQ(tiles.cachedTile(urlTemplate, 1, 0, 0).size(), QSize(300, 200));

    const QList<QThread*> threads = parserWarnings.threads();
    // At least one warning each for the network round, the disk round and the tile. Without this,
    // the next check would also pass if nothing had been logged.
    EXPECT_GE(threads.size(), 3); // each document was parsed
    EXPECT_FALSE(threads.contains(QThread::currentThread()));
}

// Twenty pictures from a host that drips a byte at a time, then three from a healthy host: the
// slow host holds only its share of the slots, so the healthy pictures load meanwhile; the slow
// host's next pictures go once its first ones end.
TEST_F(ImageLoading, ADrippingHostHoldsOnlyItsShareOfTheSlots)
{
    platform::ManualClock clock(1000); // no deadline comes to free a slot until the test says so
    platform::Clock::setCurrent(&clock);
    const auto restore = qScopeGuard([] { platform::Clock::setCurrent(nullptr); });
    testsupport::EndlessAnswerServer dripping(drippingPicture);
    QTemporaryDir dir;
    ImageLoader own(dir.path());
    own.setTransferTimeout(600000);
    int dripped = 0;
    // Asked for before the healthy pictures, so without a share for each host these would be first
    // in line for every slot.
    for (int i = 0; i < 20; ++i) {
        own.loadImage(dripping.url(QStringLiteral("/%1.jpg").arg(i)), ImageLoader::NoOptions,
                      [&](const QImage&, const platform::Error&, ImageLoader::CacheType, const QUrl&) { ++dripped; });
    }
    int healthy = 0;
    for (const QString& name : {QStringLiteral("h1.jpg"), QStringLiteral("h2.png"), QStringLiteral("h3.jpg")}) {
        own.loadImage(picture(name), ImageLoader::NoOptions,
                      [&](const QImage& image, const platform::Error&, ImageLoader::CacheType, const QUrl&) {
                          healthy += !image.isNull();
                      });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return healthy == 3; }));
    // Waits until the slow host has its full share; the event run and the second check then show
    // that it gets no more than that.
    ASSERT_TRUE(testsupport::waitUntil([&] { return dripping.requestCount() == own.maxDownloadsPerHost(); }));
    testsupport::processEvents();
    EXPECT_EQ(dripping.requestCount(), own.maxDownloadsPerHost());
    EXPECT_EQ(dripped, 0);

    clock.advance(ImageLoader::DeadlineMs);
    // Only the downloads that had started reach the deadline. The others were still waiting, and
    // their time does not count from when they were asked for; otherwise all 20 would have failed
    // here.
    EXPECT_EQ(dripped, own.maxDownloadsPerHost());
    // The freed slots go to the same number of waiting pictures, which makes twice the share.
    // Their deadline starts at the advanced time, so they stay open.
    EXPECT_TRUE(testsupport::waitUntil([&] { return dripping.requestCount() == 2 * own.maxDownloadsPerHost(); }));
}
