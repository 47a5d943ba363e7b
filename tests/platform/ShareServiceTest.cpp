#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/ShareSheetDelegate.h"

#include <QLabel>
#include <QScopeGuard>
#include <QApplication>
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

struct RecordingShareDelegate : ShareSheetDelegate {
    QList<QVariantMap> responses;
    void didFinishShare(const QVariantMap& response) override { responses.append(response); }
};

// Catches addresses handed to the desktop instead of starting a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class ShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShareService& kit = ShareService::shared();
        kit.setShareTargets(allShareTargets());
        for (ShareTarget target : allShareTargets())
            kit.content(target) = ShareContent{QStringLiteral("标题"),
                                               QStringLiteral("正文"),
                                               ShareContent::WebPage,
                                               QStringLiteral("https://news.example/a?id=1&clientType=2"),
                                               {},
                                               {}};
    }

    ShareSheet* present()
    {
        return ShareService::shared().presentShareSheet(&parent, QStringLiteral("key"), QStringLiteral("看看这条新闻"),
                                                        QImage(), {}, &delegate);
    }

    QWidget parent;
    RecordingShareDelegate delegate;
    UrlCatcher urls;
};

} // namespace

TEST_F(ShareServiceTest, SheetListsTheConfiguredTargetsInOrderThenCopyAndCancel)
{
    ShareSheet* sheet = present();
    QStringList names;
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
    ASSERT_EQ(delegate.responses.size(), 1);
    EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Cancelled));
}

TEST_F(ShareServiceTest, ChoosingATargetOpensOnlyWebLinksAndReportsOnce)
{
    struct Case {
        const char* url;
        int code;
        bool opened;
    };
    for (const Case& c : {Case{"https://news.example/a?id=1", ShareSheetDelegate::Success, true},
                          Case{"http://news.example/b", ShareSheetDelegate::Success, true},
                          Case{"file:///etc/passwd", ShareSheetDelegate::Failed, false},
                          Case{"javascript:alert(1)", ShareSheetDelegate::Failed, false},
                          Case{"", ShareSheetDelegate::Failed, false}}) {
        SCOPED_TRACE(c.url);
        delegate.responses.clear();
        urls.opened.clear();
        ShareService::shared().content(ShareTarget::Microblog).url = QString::fromLatin1(c.url);
        QPointer<ShareSheet> sheet = present();
        sheet->buttonForTarget(ShareTarget::Microblog)->click();
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
        ASSERT_EQ(delegate.responses.size(), 1);
        EXPECT_EQ(delegate.responses[0].value("target").toString(), QStringLiteral("microblog"));
        EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), c.code);
        EXPECT_EQ(urls.opened, c.opened ? QList<QUrl>{QUrl(QString::fromLatin1(c.url))} : QList<QUrl>{});
    }
}

TEST_F(ShareServiceTest, CopyLinkPutsTextAndLinkOnTheClipboard)
{
    ShareService::shared()
        .presentShareSheet(&parent, QStringLiteral("key"), QStringLiteral("看看这条新闻"), QImage(),
                           {ShareTarget::Qzone}, &delegate)
        ->copyLinkButton()
        ->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("看看这条新闻\nhttps://news.example/a?id=1&clientType=2"));
    ASSERT_EQ(delegate.responses.size(), 1);
    EXPECT_EQ(delegate.responses[0].value("target").toString(), QStringLiteral("copyLink"));
    EXPECT_EQ(delegate.responses[0].value("responseCode").toInt(), int(ShareSheetDelegate::Success));
    EXPECT_TRUE(urls.opened.isEmpty());
}

TEST_F(ShareServiceTest, ASheetClosedWithItsParentReportsACancel)
{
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
    EXPECT_TRUE(kit.handleOpenURL(QUrl(QStringLiteral("YM1234://response"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("https://m.example/"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("relative/path"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl()));
    kit.applicationDidBecomeActive();
}

#include "ShareServiceTest.moc"

TEST_F(ShareServiceTest, TheSheetIsAsWideAsTheAppAndStandsOnItsFootWhateverItShows)
{
    // The application's own font, whose lines are taller than the default's.
    const QFont before = QApplication::font();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    parent.resize(375, 667);
    parent.move(40, 30);
    parent.show();
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString longText = QStringLiteral("路况视频：") + QString(60, QChar(u'堵'))
        + QStringLiteral(" https://share.example/camera/0123456789012345678901234567890123456789");
    for (const auto& [text, image] :
         {std::pair{longText, QImage()}, std::pair{longText, picture}, std::pair{QStringLiteral("看看"), picture}}) {
        ShareSheet* sheet =
            ShareService::shared().presentShareSheet(&parent, QStringLiteral("key"), text, image, {}, &delegate);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->isVisible(); }));
        const QRect app(parent.mapToGlobal(QPoint(0, 0)), parent.size());
        EXPECT_EQ(sheet->geometry().width(), app.width());
        EXPECT_EQ(sheet->geometry().left(), app.left());
        EXPECT_EQ(sheet->geometry().bottom(), app.bottom());
        const auto* label = sheet->findChild<QLabel*>(QStringLiteral("shareText"));
        ASSERT_TRUE(label);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every line of the text shows";
        EXPECT_TRUE(sheet->rect().contains(QRect(label->mapTo(sheet, QPoint()), label->size())));
        sheet->cancelButton()->click();
        testsupport::processEvents();
    }
}
