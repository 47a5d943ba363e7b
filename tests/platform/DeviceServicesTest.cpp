// The phone's photo album, address book file, action sheet and image frame animation.
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/ContactStore.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/PhotoLibrary.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QThread>

#include <optional>

using platform::Contact;
using platform::PhotoLibrary;

namespace {

// What one save reported; done tells an answer that came from the initial values.
struct SavedPicture {
    QString path;
    platform::Error error;
    bool onMainThread = false;
    bool done = false;
};

// Turns the asynchronous save into a plain call by running the event loop until the handler has
// filled in the result.
SavedPicture savePicture(const QImage& image)
{
    SavedPicture saved;
    PhotoLibrary::shared().saveImage(image, [&saved](const QString& path, const platform::Error& error) {
        saved = {path, error, QThread::currentThread() == qApp->thread(), true};
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return saved.done; }));
    return saved;
}

} // namespace

TEST(PhotoLibrary, PicturesGetNamesOfTheirOwnInTheAlbumAndAFailureIsAnError)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The slash in the setting must not lead out of the pictures folder: "../相册" becomes the
    // single folder name ".._相册".
    defaults.setObject(QStringLiteral("../相册"), PhotoLibrary::AlbumDefaultsKey);
    const QString album = PhotoLibrary::albumPath();
    EXPECT_TRUE(album.endsWith(QStringLiteral("/.._相册"))) << qPrintable(album);
    // Removes what an earlier run may have left, since the count of two files below is exact.
    QDir(album).removeRecursively();

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const SavedPicture first = savePicture(image);
    // The same picture is saved again straight away, so neither its content nor the time may give
    // both files one name.
    const SavedPicture second = savePicture(image);
    EXPECT_TRUE(first.error.isNull());
    EXPECT_TRUE(first.onMainThread);
    EXPECT_NE(first.path, second.path);
    EXPECT_TRUE(first.path.startsWith(album + QLatin1Char('/')));
    EXPECT_EQ(QImageReader(second.path).size(), QSize(40, 30));
    EXPECT_EQ(QDir(album).entryList(QDir::Files).size(), 2); // no temporary file left

    EXPECT_EQ(savePicture(QImage()).error.code, PhotoLibrary::NoImage);

    // An album that cannot be made: an error, no path.
    defaults.setObject(QStringLiteral("blocked"), PhotoLibrary::AlbumDefaultsKey);
    // Only the parent folder is made; the album's own path has to stay free for the file that
    // blocks it.
    QDir().mkpath(QFileInfo(PhotoLibrary::albumPath()).absolutePath());
    // A plain file at the album's path means that no folder can be made there.
    QFile blocker(PhotoLibrary::albumPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SavedPicture failed = savePicture(image);
    EXPECT_TRUE(failed.path.isEmpty());
    EXPECT_EQ(failed.error.domain, PhotoLibrary::ErrorDomain);
    EXPECT_EQ(failed.error.code, PhotoLibrary::CannotWrite);
    blocker.remove();
    defaults.removeObjectForKey(PhotoLibrary::AlbumDefaultsKey);
}

TEST(ContactStore, PeopleOfAVCardFile)
{
    // Three cards in three versions, with both CRLF and bare LF line ends. The first has
    // quoted-printable UTF-8 names, the second an escaped semicolon, a grouped TEL and a folded
    // note, the third no N line. The END and TEL after them belong to no card and must add neither
    // a person nor a number.
    const QByteArray vcard =
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B;=E5=B0=8F=E6=98=8E;;;\r\n"
        "TEL;CELL:138 0000 0001\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\nVERSION:3.0\nN:O\\;Brien;Pat;Lee;Dr.;\nitem1.TEL;type=pref:+1-555-0100\nTEL:tel:+1-555-0101\n"
        "NOTE:folded\n  note\nEND:VCARD\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:No Name\r\nTEL;VALUE=uri:tel:110\r\nEND:VCARD\r\n"
        "END:VCARD\r\nTEL:999\r\n";
    const QList<Contact> people = platform::ContactStore::contactsFromVCard(vcard);
    ASSERT_EQ(people.size(), 3);
    // N lists the family name, then the given name, then the middle name, while Contact holds
    // family, middle, given. The bytes E7 8E 8B decode to 王 and the six after the semicolon to 小明.
    EXPECT_EQ(people[0],
              (Contact{QStringLiteral("王"), QString(), QStringLiteral("小明"), {QStringLiteral("138 0000 0001")}}));
    // The escaped semicolon stays inside the family name instead of splitting it. Both numbers are
    // found, the first behind the "item1." group and the second without its "tel:" prefix.
    EXPECT_EQ(people[1],
              (Contact{QStringLiteral("O;Brien"),
                       QStringLiteral("Lee"),
                       QStringLiteral("Pat"),
                       {QStringLiteral("+1-555-0100"), QStringLiteral("+1-555-0101")}}));
    EXPECT_EQ(people[2].phoneNumbers, QStringList{QStringLiteral("110")});
    EXPECT_TRUE(platform::ContactStore::contactsFromVCard("garbage\n:\n;;").isEmpty());
}

TEST(ContactStore, TheAccessAlertNamesTheApplicationAsItsUsersKnowIt)
{
    platform::Window window;
    window.makeKeyAndVisible();
    const QString displayName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("无线栖川"));
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // With no stored answer, the request has to put up the alert.
    defaults.removeObjectForKey(platform::ContactStore::AuthorizationDefaultsKey);
    // An optional keeps "not answered yet" apart from "refused", which a plain bool could not.
    std::optional<bool> granted;
    platform::ContactStore::requestAccess([&](bool answer) { granted = answer; });
    // The alert is looked for directly after the request, so it must already be a child of the
    // window by then.
    platform::AlertView* alert = window.findChild<platform::AlertView*>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(testsupport::labelTexts(alert).contains(QStringLiteral("“无线栖川”想访问您的通讯录")));
    // Button 0 is the refusal, as the answer below shows.
    alert->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return granted.has_value(); }));
    EXPECT_FALSE(*granted);
    defaults.removeObjectForKey(platform::ContactStore::AuthorizationDefaultsKey);
    QGuiApplication::setApplicationDisplayName(displayName);
}

TEST(ActionSheet, ButtonsNumberedOthersFirstAndATapBesideTheButtonsCancels)
{
    struct Recorder : platform::ActionSheetDelegate {
        QList<int> taps;
        void actionSheetClickedButtonAtIndex(platform::ActionSheet*, int index) override { taps << index; }
    } recorder;
    QWidget host;
    host.resize(375, 667);
    host.show();
    auto* sheet = new platform::ActionSheet(QString(), &recorder, QStringLiteral("取消"),
                                            {QStringLiteral("A"), QStringLiteral("B")});
    sheet->showInView(&host);
    // The other buttons are numbered first, A as 0 and B as 1, so cancel comes after them as 2.
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    // The sheet covers the whole host, which is how a tap beside the buttons reaches it.
    EXPECT_EQ(sheet->geometry(), host.rect());
    testsupport::saveWidgetPicture(&host, QStringLiteral("platform-action-sheet"));
    sheet->buttonAtIndex(1)->click();
    EXPECT_EQ(recorder.taps, QList<int>{1});

    // With one other button, cancel is number 1.
    auto* second = new platform::ActionSheet(QString(), &recorder, QStringLiteral("取消"), {QStringLiteral("A")});
    second->showInView(&host);
    // The point is near the top left corner, away from the buttons, and the press goes to the
    // sheet itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(second, &press);
    // The first 1 was button B of the first sheet; the second is this sheet's cancel button,
    // reported for the tap outside.
    EXPECT_EQ(recorder.taps, (QList<int>{1, 1}));
    EXPECT_FALSE(second->isShown());

    // Over a dark page, the gap between the title and the first row is a light separator.
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, Qt::black);
    host.setPalette(dark);
    host.setAutoFillBackground(true);
    auto* titled = new platform::ActionSheet(QStringLiteral("选择图片来源"), &recorder, QStringLiteral("取消"),
                                             {QStringLiteral("相册"), QStringLiteral("拍照")});
    titled->showInView(&host);
    // Lets pending layout and painting finish, since the next lines read positions and pixels.
    testsupport::processEvents();
    QWidget* first = titled->buttonAtIndex(0);
    // One pixel above the first row, at the middle of its width, in the host's coordinates.
    const QPoint gap = first->mapTo(&host, QPoint(first->width() / 2, -1));
    const QColor separator = host.grab().toImage().pixelColor(gap);
    // Lightness runs from 0 to 255 and the black page has 0, so a page showing through the gap
    // would fail.
    EXPECT_GT(separator.lightness(), 180) << separator.name().toStdString();
}

TEST(ImageView, FrameAnimationOnTheClock)
{
    platform::ManualClock clock;
    // The manual clock is in place before the view exists, so time moves only when the test
    // advances it.
    platform::Clock::setCurrent(&clock);
    platform::ImageView view;
    QList<QImage> frames;
    for (int i = 0; i < 4; ++i)
        frames << QImage(2, 2, QImage::Format_RGB32);
    view.setAnimationImages(frames);
    // The duration covers one pass through all the frames: 1000 ms over four frames gives 250 ms
    // each.
    view.setAnimationDuration(1000);
    view.setAnimationRepeatCount(2);
    view.startAnimating();
    EXPECT_EQ(view.animationFrame(), 0);
    clock.advance(250);
    EXPECT_EQ(view.animationFrame(), 1);
    clock.advance(1500);
    // 1750 ms have passed, which is seven frame steps; 7 modulo 4 is 3, the last frame of the
    // second pass.
    EXPECT_EQ(view.animationFrame(), 3);
    EXPECT_TRUE(view.isAnimating());
    clock.advance(250); // eight frames shown: twice through
    EXPECT_FALSE(view.isAnimating());
    // A view that is not animating has no current frame, reported as -1.
    EXPECT_EQ(view.animationFrame(), -1);
    // The clock is a local, so the global pointer to it is cleared before the test returns.
    platform::Clock::setCurrent(nullptr);
}
