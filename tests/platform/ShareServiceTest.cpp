/*
 * Drives the share service through its sheet as a user would: present a sheet, click a button,
 * then read what the delegate, the desktop's URL handling, the clipboard and the HUD on the key
 * window received. The service is one shared object, so targets, contents and app ids outlive a
 * test; the fixture therefore sets targets and contents again before each of its tests. Choosing a
 * target finishes later, so those tests wait until the sheet is destroyed, while copying,
 * cancelling and losing the parent are checked at once.
 */
#include "platform/Application.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/ShareSheetDelegate.h"
#include "platform/Window.h"
#include "tests/support/DesktopWithoutHandlers.h"
#include "tests/support/OpenedURLRecorder.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

using namespace platform;

namespace {

// Keeps the responses as a list instead of the last one, so that a size of 1 shows a sheet
// reported once and not twice. Loops that check the size clear it before each sheet.
struct RecordingShareDelegate : ShareSheetDelegate {
    QList<QVariantMap> responses;
    void didFinishShare(const QVariantMap& response) override { responses.append(response); }
};

// A test has to finish its sheet before it returns: members are destroyed in reverse order, so
// delegate goes before parent, and a sheet still open when its parent is deleted reports a cancel
// to that delegate.
class ShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyWindow.makeKeyAndVisible();
        ShareService& kit = ShareService::shared();
        kit.setShareTargets(allShareTargets());
        // The service keeps one content per target, so each gets its own copy of the same web
        // page; tests then replace only the url they care about.
        for (ShareTarget target : allShareTargets())
            kit.content(target) = ShareContent{QStringLiteral("标题"),
                                               QStringLiteral("正文"),
                                               ShareContent::WebPage,
                                               QStringLiteral("https://news.example/a?id=1&clientType=2"),
                                               {},
                                               {}};
    }

    // The application object outlives the fixture, so it must let go of keyWindow before that
    // member is destroyed.
    void TearDown() override { Application::shared().setKeyWindow(nullptr); }

    // The empty target list asks for the configured targets. The sheet goes away by itself after a
    // choice, so callers that wait for this hold the result in a QPointer.
    ShareSheet* present()
    {
        return ShareService::shared().presentShareSheet(&parent, QStringLiteral("key"), QStringLiteral("看看这条新闻"),
                                                        QImage(), {}, &delegate);
    }

    QWidget parent;
    Window keyWindow;
    RecordingShareDelegate delegate;
    // file and javascript are listed beside the web schemes so that opening such a link would show
    // up in urls and fail the test.
    testsupport::OpenedURLRecorder urls{{"http", "https", "file", "javascript"}};
};

} // namespace

TEST_F(ShareServiceTest, SheetListsTheConfiguredTargetsInOrderThenCopyAndCancel)
{
    ShareSheet* sheet = present();
    QStringList names;
    // findChildren follows the object tree, so this checks the order of the buttons in that tree
    // and not their positions on the screen.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        names.append(button->objectName());
    EXPECT_EQ(names,
              (QStringList{"share_qq", "share_qzone", "share_messengerChat", "share_messengerTimeline",
                           "share_secondMessengerChat", "share_secondMessengerCircle", "share_microblog",
                           "shareCopyLink", "shareCancel"}));
    EXPECT_EQ(sheet->copyLinkButton()->text(), QStringLiteral("复制链接"));
    EXPECT_TRUE(sheet->isVisible());
    testsupport::saveWidgetPicture(sheet, QStringLiteral("share-sheet"));
    sheet->cancelButton()->click();
    // Nothing waits here: the cancel has to be reported within the click itself.
    ASSERT_EQ(delegate.responses.size(), 1);
    EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Cancelled));
}

TEST_F(ShareServiceTest, ChoosingATargetOpensOnlyWebLinksAndReportsOnce)
{
    struct Case {
        const char* url;
        int code;
        bool opened; // else the user is told the target cannot be reached
    };
    for (const Case& c : {Case{"https://news.example/a?id=1", ShareSheetDelegate::Success, true},
                          Case{"http://news.example/b", ShareSheetDelegate::Success, true},
                          Case{"file:///etc/passwd", ShareSheetDelegate::Failed, false},
                          Case{"javascript:alert(1)", ShareSheetDelegate::Failed, false},
                          Case{"", ShareSheetDelegate::Failed, false}}) {
        SCOPED_TRACE(c.url);
        delegate.responses.clear();
        urls.urls.clear();
        ShareService::shared().content(ShareTarget::Microblog).url = QString::fromLatin1(c.url);
        // The QPointer becomes null when the sheet is destroyed, which is what the wait below
        // watches; a plain pointer would dangle.
        QPointer<ShareSheet> sheet = present();
        sheet->buttonForTarget(ShareTarget::Microblog)->click();
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
        // An assertion that ends the test, because indexing an empty list below would crash.
        ASSERT_EQ(delegate.responses.size(), 1);
        EXPECT_EQ(delegate.responses[0].value("target").toString(), QStringLiteral("microblog"));
        EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), c.code);
        // Compares the whole list, so a second opening fails too: the first case expects exactly
        // its own address, the file case an empty list.
        EXPECT_EQ(urls.urls, c.opened ? QList<QUrl>{QUrl(QString::fromLatin1(c.url))} : QList<QUrl>{});
        EXPECT_EQ(testsupport::takeHudTexts(&keyWindow), c.opened ? QStringList() : QStringList{QStringLiteral("本机无法分享到微博")});
    }
}

// Does without the fixture, whose recorder accepts http and https links, since here no link may
// find a handler.
TEST(ShareService, WithNothingHereToOpenItsLinkEveryTargetSaysItCannotBeReached)
{
    testsupport::DesktopWithoutHandlers nothing;
    Window window;
    window.makeKeyAndVisible();
    // A failed ASSERT returns early, and the guard still runs then. Being declared after window,
    // it clears the key window before window is destroyed.
    const auto guard = qScopeGuard([] { Application::shared().setKeyWindow(nullptr); });
    ShareService& kit = ShareService::shared();
    kit.setShareTargets(allShareTargets());
    RecordingShareDelegate delegate;
    for (ShareTarget target : allShareTargets()) {
        SCOPED_TRACE(shareTargetId(target).toStdString());
        // A proper web link, so the failure comes from the desktop and not from the check of the
        // scheme.
        kit.content(target).url = QStringLiteral("https://news.example/a?id=1");
        delegate.responses.clear();
        QPointer<ShareSheet> sheet = kit.presentShareSheet(&window, {}, QStringLiteral("看看"), QImage(), {}, &delegate);
        sheet->buttonForTarget(target)->click();
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
        ASSERT_EQ(delegate.responses.size(), 1);
        EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Failed));
        EXPECT_EQ(testsupport::takeHudTexts(&window), QStringList{QStringLiteral("本机无法分享到") + shareTargetTitle(target)});
    }
}

TEST_F(ShareServiceTest, CopyLinkCopiesTheTextWithTheLinkOnceAndSaysSo)
{
    const QString link = QStringLiteral("https://store.example/app?clientType=2");
    // The texts name the address without ?clientType=2 and still count as holding the link. What
    // follows the address decides: a full-width comma after /app ends it, so nothing is added,
    // while the s in /apps makes it another address and the link goes on a new line. An empty text
    // gives the link alone, with no line break before it.
    const struct {
        QString text;
        QString copied;
    } cases[] = {
        {QStringLiteral("看看这条新闻"), QStringLiteral("看看这条新闻\n") + link},
        // The text names the address the link was made from: it is not added again.
        {QStringLiteral("想要观看，手指猛戳https://store.example/app"),
         QStringLiteral("想要观看，手指猛戳https://store.example/app")},
        {QStringLiteral("戳https://store.example/app，就能看"), QStringLiteral("戳https://store.example/app，就能看")},
        {QStringLiteral("链接 ") + link, QStringLiteral("链接 ") + link},
        // Another address that only starts the same way is not the link.
        {QStringLiteral("戳https://store.example/apps"), QStringLiteral("戳https://store.example/apps\n") + link},
        {QString(), link},
    };
    // The sheets below offer Qzone alone, so this is the link they copy; the other targets still
    // hold the one from SetUp.
    ShareService::shared().content(ShareTarget::Qzone).url = link;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        delegate.responses.clear();
        ShareService::shared()
            .presentShareSheet(&parent, QStringLiteral("key"), c.text, QImage(), {ShareTarget::Qzone}, &delegate)
            ->copyLinkButton()
            ->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
        EXPECT_EQ(testsupport::takeHudTexts(&keyWindow), QStringList{ShareService::CopiedTip});
        ASSERT_EQ(delegate.responses.size(), 1);
        EXPECT_EQ(delegate.responses[0].value("target").toString(), QStringLiteral("copyLink"));
        EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Success));
    }
    // Checked once after all the cases, as urls is not cleared between them: copying must not open
    // anything.
    EXPECT_TRUE(urls.urls.isEmpty());
}

TEST_F(ShareServiceTest, ASheetClosedWithItsParentReportsACancel)
{
    // On the heap so that it can be deleted while delegate is still alive to receive the report.
    auto* owner = new QWidget;
    ShareService::shared().presentShareSheet(owner, {}, {}, QImage(), {}, &delegate);
    delete owner;
    ASSERT_EQ(delegate.responses.size(), 1);
    EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Cancelled));
}

TEST(ShareService, OpenUrlIsHandledOnlyForConfiguredNetworkSchemes)
{
    ShareService& kit = ShareService::shared();
    kit.setMessengerAppId(QStringLiteral("wxa1b2c3d4"), QStringLiteral("secret"), QStringLiteral("http://m.example/"));
    kit.setSecondMessengerAppKey(QStringLiteral("ym1234"), QStringLiteral("http://s.example/"));
    kit.setQQAppId(QStringLiteral(""), QStringLiteral("k"), QStringLiteral("http://q.example/"));
    EXPECT_TRUE(kit.handleOpenURL(QUrl(QStringLiteral("wxa1b2c3d4://platformId=share?ret=0"))));
    // QUrl turns the scheme into lower case, so YM1234 arrives as ym1234 and matches the
    // configured key.
    EXPECT_TRUE(kit.handleOpenURL(QUrl(QStringLiteral("YM1234://response"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("https://m.example/"))));
    // This URL and the empty one below have no scheme at all, and must not be taken for a
    // configured one.
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("relative/path"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl()));
    kit.applicationDidBecomeActive();
}


TEST_F(ShareServiceTest, TheSheetIsAsWideAsTheAppAndStandsOnItsFootWhateverItShows)
{
    // The application's own font, whose lines are taller than the default's.
    const QFont before = QApplication::font();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    // The font belongs to the whole application, so it is put back even when an ASSERT leaves the
    // test early.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    parent.resize(375, 667);
    parent.move(40, 30);
    parent.show();
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Sixty characters without a space at 14 pixels each take about 840 pixels, so on a sheet 375
    // wide the text must wrap to several lines.
    const QString longText = QStringLiteral("路况视频：") + QString(60, QChar(u'堵'))
        + QStringLiteral(" https://share.example/camera/0123456789012345678901234567890123456789");
    for (const auto& [text, image] :
         {std::pair{longText, QImage()}, std::pair{longText, picture}, std::pair{QStringLiteral("看看"), picture}}) {
        ShareSheet* sheet =
            ShareService::shared().presentShareSheet(&parent, QStringLiteral("key"), text, image, {}, &delegate);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->isVisible(); }));
        // Read back in each round in screen coordinates, which the sheet's geometry is compared
        // with. For a parent at 40, 30 the bottom is 30 + 667 - 1 = 696, as QRect counts the last
        // row inside.
        const QRect app(parent.mapToGlobal(QPoint(0, 0)), parent.size());
        EXPECT_EQ(sheet->geometry().width(), app.width());
        EXPECT_EQ(sheet->geometry().left(), app.left());
        EXPECT_EQ(sheet->geometry().bottom(), app.bottom());
        const auto* label = sheet->findChild<QLabel*>(QStringLiteral("shareText"));
        ASSERT_TRUE(label);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every line of the text shows";
        // A label can be tall enough and still stick out of the sheet, so its rectangle is also
        // mapped into the sheet and checked there.
        EXPECT_TRUE(sheet->rect().contains(QRect(label->mapTo(sheet, QPoint()), label->size())));
        sheet->cancelButton()->click();
        // Lets queued work of the closed sheet run before the next one is presented on the same
        // parent.
        testsupport::processEvents();
    }
}
