// The further bridge commands, made through their class-side constructors and run in a base
// web page showing the stand-in's bridge page: picture, position, shake, text message, account,
// address book and the contact picker.
#include "WebPageTestSupport.h"

#include "features/web-news/AbilityOpenContactCommand.h"
#include "features/web-news/AbilityOpenEncryptionAccountCommand.h"
#include "features/web-news/ChooseContactListViewController.h"
#include "features/web-news/VRTWebViewController.h"
#include "platform/Accelerometer.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ContactStore.h"
#include "platform/ImagePickerController.h"
#include "platform/PositionSource.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/UserDefaults.h"

#include <QFileDialog>
#include <QTemporaryDir>

using webtest::answers;

namespace {

QList<platform::ActionSheet*> shownSheets()
{
    return testsupport::shownWidgets<platform::ActionSheet>();
}

// Each test starts with the bridge page loaded in a window. A fatal failure in SetUp keeps the
// test body from running on a page that is not there. Contact settings, the position log path and
// open sheets reach beyond one test, so TearDown resets them whether or not the test passed.
class BridgeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = new VRTWebViewController(servers.page(QStringLiteral("bridge.html")), QStringLiteral("桥"));
        window.push(page);
        ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("bridge.html")));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Minus one is no button's index: a sheet left open is closed without choosing from it,
        // and the next test's shownSheets() does not find it.
        for (platform::ActionSheet* sheet : shownSheets())
            sheet->dismissWithClickedButtonIndex(-1);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            platform::ContactStore::AuthorizationDefaultsKey);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(platform::ContactStore::FileDefaultsKey);
        platform::PositionSource::setNmeaLogPath(QString());
    }
    // Runs the command and returns the answers the page has after a short while.
    QStringList run(AbilityOpenCommand* command, const QVariantMap& arguments = {}, int expected = 1)
    {
        // With the page as its parent the command lives as long as the page, so a test may execute
        // the same command again after run() has returned.
        command->setParent(page);
        command->executeWithArguments(arguments);
        // With expected = 0 there is nothing to wait for. Otherwise a timeout is recorded as a
        // failure, but the test goes on and compares what did arrive.
        if (expected > 0) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return answers(page->webView()).size() >= expected; }));
        }
        // The extra 200 ms lets surplus answers arrive. A command that answers twice then yields a
        // longer list than the test expects instead of passing unnoticed.
        testsupport::runEventLoop(200);
        return answers(page->webView());
    }
    // The page's script collects answers in one array and run() returns all of it, so a test
    // empties it before comparing the answers of a further command.
    void clearAnswers() { webtest::evaluate(page->webView(), QStringLiteral("answers = []")); }
    QString writeFile(const QString& name, const QByteArray& data)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // The QFile is closed when it goes out of scope on return, so the data is in the file
        // before a caller passes the path on.
        return file.fileName();
    }
    void allowContacts(const QByteArray& vcard)
    {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("authorized"), platform::ContactStore::AuthorizationDefaultsKey);
        // The file name is the same each time, and opening for writing truncates, so a second call
        // replaces the earlier address book. Empty data gives an authorized but empty one.
        defaults.setObject(writeFile(QStringLiteral("contacts.vcf"), vcard), platform::ContactStore::FileDefaultsKey);
    }
    platform::ViewController* presented() const { return page->presentedViewController(); }

    // Declared before the window so that it is destroyed after it: the page is gone before its
    // server is.
    webtest::WebServers servers;
    webtest::WebWindow window;
    VRTWebViewController* page = nullptr;
    QTemporaryDir dir;
};

// Three cards, two of them with numbers: 张三 has two numbers, 李四 has none, and Anna Smith has the
// middle name B. The tests use them to check left-out people, several numbers for one person, and
// the order of the name parts.
const QByteArray TwoPeople = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:张;三;;;\r\nTEL;TYPE=CELL:13800000001\r\n"
                             "TEL;TYPE=HOME:0000-1234567\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:李;四;;;\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;Anna;B;;\r\nTEL:+1 555 0100\r\nEND:VCARD\r\n";

} // namespace

TEST_F(BridgeCommandsTest, TakePhotoBySheetAndPickerAnswersAPictureAsAFailedUpload)
{
    // An unknown picture type shows and answers nothing.
    run(AbilityOpenCommand::abilityOpenTakePhotoAndUploadCommand(41, page->webView(), page), {{"phototype", "5"}}, 0);
    EXPECT_TRUE(shownSheets().isEmpty());
    EXPECT_EQ(presented(), nullptr);

    // No type: the sheet; its camera button finds no camera.
    auto* command = AbilityOpenCommand::abilityOpenTakePhotoAndUploadCommand(41, page->webView(), page);
    // The command is kept in a variable because the same object is executed twice more below, with
    // the library as picture type.
    run(command, {}, 0);
    ASSERT_EQ(shownSheets().size(), 1);
    platform::ActionSheet* sheet = shownSheets().first();
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("从相册上传"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("拍照上传"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
    sheet->buttonAtIndex(1)->click();
    ASSERT_EQ(webtest::shownAlerts().size(), 1);
    EXPECT_EQ(webtest::shownAlerts().first()->title(), QStringLiteral("错误"));
    EXPECT_EQ(webtest::shownAlerts().first()->message(), QStringLiteral("你正在使用的这个设备不支持摄像头"));
    EXPECT_EQ(webtest::shownAlerts().first()->buttonTitleAtIndex(0), QStringLiteral("OK"));
    EXPECT_EQ(presented(), nullptr);
    webtest::dismissAlerts();

    // The library: a cancelled picker answers nothing; a picked picture answers failure.
    command->executeWithArguments({{"phototype", "2"}});
    auto* picker = qobject_cast<platform::ImagePickerController*>(presented());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerController::SourceType::PhotoLibrary);
    // Rejecting the file dialog is what a user's cancel does; the picker must then dismiss itself.
    picker->fileDialog()->reject();
    testsupport::processEvents();
    EXPECT_EQ(presented(), nullptr);
    // Still empty after the sheet, the camera alert and the cancelled picker: none of them has
    // answered.
    EXPECT_EQ(answers(page->webView()), QStringList());

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(image.save(path));
    // The type is a number here and the text "2" above; both forms must lead to the library.
    command->executeWithArguments({{"phototype", 2}});
    picker = qobject_cast<platform::ImagePickerController*>(presented());
    ASSERT_NE(picker, nullptr);
    // The user chooses a file that is no picture (the dialog stays), then the picture.
    emit picker->fileDialog()->fileSelected(writeFile(QStringLiteral("notes.png"), "not a picture"));
    // The file is named .png but holds plain text, so the same picker staying open shows that the
    // content decides, not the suffix.
    EXPECT_EQ(presented(), picker);
    emit picker->fileDialog()->fileSelected(path);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(page->webView()).isEmpty(); }));
    // The picked picture ends the command with a failure answer. The function number 41, given as
    // an integer, appears in the answer as quoted text.
    EXPECT_EQ(answers(page->webView()), QStringList{QStringLiteral("{\"func_id\":\"41\",\"issucced\":false}")});
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(BridgeCommandsTest, PositionFromTheFirstFixLongitudeFirst)
{
    // One fix at 43°52.8' N, 125°21.0' E.
    QByteArray sentence = "GPRMC,080000.00,A,4352.8000,N,12521.0000,E,0.0,0.0,170226,,,A";
    // An NMEA checksum is the exclusive or of the characters between the dollar sign and the
    // asterisk, which is why it is built from the bare sentence before those are added.
    char sum = 0;
    for (char c : sentence)
        sum ^= c;
    // The checksum must be two upper-case hexadecimal digits, hence the padding: a sum of 5 is
    // written as 05. The cast to an unsigned byte keeps a negative char from widening to a long
    // number.
    const QByteArray line =
        "$" + sentence + "*" + QByteArray::number(quint8(sum), 16).rightJustified(2, '0').toUpper() + "\r\n";
    // The log holds the sentence twice, yet one answer is expected: the command is done after its
    // first fix.
    platform::PositionSource::setNmeaLogPath(writeFile(QStringLiteral("fix.nmea"), line + line));

    // NMEA gives degrees and minutes: 43 + 52.8 / 60 = 43.88 and 125 + 21.0 / 60 = 125.35, each
    // written with six decimals. The whole text is compared, including the blank after the first
    // comma of the success answer.
    EXPECT_EQ(run(AbilityOpenCommand::abilityOpenPositioningCommand(31, page->webView())),
              QStringList{QStringLiteral(
                  "{\"func_id\":\"31\",\"issucced\":true, \"lng\":\"125.350000\",\"lat\":\"43.880000\"}")});
    // The city command gives no answer for a fix.
    clearAnswers();
    EXPECT_EQ(run(AbilityOpenCommand::abilityOpenPositioningCityNameCommand(32, page->webView()), {}, 0),
              QStringList());

    // Without a position source: failure.
    platform::PositionSource::setNmeaLogPath(dir.filePath(QStringLiteral("missing.nmea")));
    // No clearing is needed before this run, as the city command has left the list empty.
    EXPECT_EQ(run(AbilityOpenCommand::abilityOpenPositioningCommand(31, page->webView())),
              QStringList{QStringLiteral("{\"func_id\":\"31\",\"issucced\":false}")});
}

TEST_F(BridgeCommandsTest, ShakeAnswersEveryReadingAboveTwo)
{
    auto* shake = AbilityOpenCommand::abilityOpenShakeCommand(35, page->webView(), page);
    // Executing the command makes it the accelerometer's delegate; no answer is due until readings
    // are delivered.
    run(shake, {}, 0);
    platform::Accelerometer& accelerometer = platform::Accelerometer::sharedAccelerometer();
    // The factory returns the base command type, so a dynamic cast is needed to reach the delegate
    // interface of the same object before comparing addresses.
    EXPECT_EQ(accelerometer.delegate(), dynamic_cast<platform::AccelerometerDelegate*>(shake));
    EXPECT_DOUBLE_EQ(accelerometer.updateInterval(), 0.1);
    // The limit is strict and applies to each axis: 2.0 does not count, nor does (0, -2.0, 1.9),
    // although its length is about 2.76. The sign is ignored, so -2.1 gives shake 1 and 3 gives
    // shake 2.
    accelerometer.deliver({2.0, 0, 0});
    accelerometer.deliver({0, -2.0, 1.9});
    accelerometer.deliver({-2.1, 0, 0});
    accelerometer.deliver({0, 0, 3});
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers(page->webView()).size() == 2; }));
    EXPECT_EQ(answers(page->webView()),
              (QStringList{QStringLiteral("{\"func_id\":\"35\",\"issucced\":true, \"shake_num\":\"1\"}"),
                           QStringLiteral("{\"func_id\":\"35\",\"issucced\":true, \"shake_num\":\"2\"}")}));
    // The accelerometer is shared and outlives the command, which is destroyed with the page;
    // without this it would keep a dangling delegate.
    accelerometer.setDelegate(nullptr);
}

TEST_F(BridgeCommandsTest, CommandsWithoutAnAnswerAndTheTextMessageThatCannotBeSent)
{
    // The message cannot be sent here, so the command answers failure and presents nothing.
    EXPECT_EQ(
        run(AbilityOpenCommand::abilityOpenSendShortMessageCommand(36, page->webView(), page), {{"content", "hi"}}),
        QStringList{QStringLiteral("{\"func_id\":\"36\",\"issucced\":false}")});
    EXPECT_EQ(presented(), nullptr);
    clearAnswers();
    AbilityOpenCommand* call = AbilityOpenCommand::abilityOpenFunctionCallCommand(37, page->webView(), page);
    AbilityOpenCommand* account = AbilityOpenCommand::abilityOpenEncryptionAccountCommand(12, page->webView(), page);
    AbilityOpenCommand* screen = AbilityOpenCommand::abilityOpenSaveScreenCommand(38, page->webView(), page);
    run(call, {{"x", 1}}, 0);
    run(account, {}, 0);
    // The list was cleared before the three commands, so this one comparison covers them all: a
    // late answer of the first two would show here too.
    EXPECT_EQ(run(screen, {}, 0), QStringList());
    EXPECT_EQ(call->arguments().value("x").toInt(), 1);
    EXPECT_EQ(call->viewController(), page);
    // This text carries "false" in quotes, unlike the bare false in the other commands' failure
    // answers, so the two cannot be compared alike.
    EXPECT_EQ(AbilityOpenEncryptionAccountCommand::getAccount(),
              QStringLiteral("{\"func_id\":\"12\",\"issucced\":\"false\"}"));
    // The length is passed because the first byte is zero; without it the array would end there
    // and be empty. Each byte becomes two lower-case digits, 0x00 included.
    EXPECT_EQ(AbilityOpenEncryptionAccountCommand::convertToNSString(QByteArray("\x00\xab\x7f", 3)),
              QStringLiteral("00ab7f"));
}

TEST_F(BridgeCommandsTest, AddressBookAnswersEveryNumberOfEveryPerson)
{
    allowContacts(TwoPeople);
    // Each number becomes name, hyphen, number, semicolon, so 张三 appears twice and 李四, without a
    // number, not at all. The name parts are joined without blanks as family, middle, given:
    // Smith, B, Anna gives SmithBAnna.
    EXPECT_EQ(
        run(AbilityOpenCommand::abilityOpenAddressBookCommand(33, page->webView(), page)),
        QStringList{QStringLiteral("{\"func_id\":\"33\",\"issucced\":true, "
                                   "\"phone_nums\":\"张三-13800000001;张三-0000-1234567;SmithBAnna-+1 555 0100;\"}")});
    clearAnswers();
    // Access with no contacts is a success with an empty text; refused access, further down, is a
    // failure. A page can tell the two apart.
    allowContacts(QByteArray());
    EXPECT_EQ(run(AbilityOpenCommand::abilityOpenAddressBookCommand(33, page->webView(), page)),
              QStringList{QStringLiteral("{\"func_id\":\"33\",\"issucced\":true, \"phone_nums\":\"\"}")});
    clearAnswers();
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("denied"),
                                                             platform::ContactStore::AuthorizationDefaultsKey);
    EXPECT_EQ(run(AbilityOpenCommand::abilityOpenAddressBookCommand(33, page->webView(), page)),
              QStringList{QStringLiteral("{\"func_id\":\"33\",\"issucced\":false}")});
}

TEST_F(BridgeCommandsTest, AccessIsAskedOnceWithoutBlocking)
{
    allowContacts(TwoPeople);
    // allowContacts() also stores the permission, so it is removed again: the contacts file stays
    // set while the decision is open.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(platform::ContactStore::AuthorizationDefaultsKey);
    // Nothing is expected yet. That run() returns with the alert still open shows that the
    // question does not block the event loop.
    run(AbilityOpenCommand::abilityOpenAddressBookCommand(33, page->webView(), page), {}, 0);
    ASSERT_EQ(webtest::shownAlerts().size(), 1);
    EXPECT_EQ(answers(page->webView()), QStringList());
    // Button 1 grants access: the waiting command then answers, and the status read below is
    // Authorized.
    webtest::shownAlerts().first()->dismissWithClickedButtonIndex(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(page->webView()).isEmpty(); }));
    EXPECT_TRUE(answers(page->webView()).first().contains(QStringLiteral("张三-13800000001;")));
    EXPECT_EQ(platform::ContactStore::authorizationStatus(), platform::ContactStore::AuthorizationStatus::Authorized);
}

TEST_F(BridgeCommandsTest, ContactPickerTicksSelectsAllSavesAndCancels)
{
    allowContacts(TwoPeople);
    auto* command = AbilityOpenCommand::abilityOpenContactCommand(34, page->webView(), page);
    run(command, {}, 0);
    // The picker may be presented after run() has returned, so its appearance is polled before the
    // pointer is taken.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return qobject_cast<ChooseContactListViewController*>(presented()) != nullptr; }));
    auto* picker = qobject_cast<ChooseContactListViewController*>(presented());
    // One entry a person (the first number); a person without numbers is left out.
    EXPECT_EQ(picker->allContacts(), (QStringList{"张三-13800000001", "SmithBAnna-+1 555 0100"}));
    platform::TableView* table = picker->contactTableView();
    EXPECT_EQ(table->geometry().top(), 60);
    testsupport::saveWidgetPicture(picker->view(), QStringLiteral("web-contact-picker"));

    // Calls the selection method directly with the row's index path, so the test needs no mouse
    // position inside the table.
    const auto tap = [&](int row) {
        picker->didSelectRowAtIndexPath(table, platform::IndexPath::indexPathForRow(row, 0));
    };
    // A row without a cell counts as unmarked, which also avoids following a null pointer.
    const auto marked = [&](int row) {
        platform::TableViewCell* cell = table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0));
        return cell && cell->accessoryType() == platform::TableViewCell::AccessoryType::Checkmark;
    };
    // Three taps on one row tick, untick and tick it again; the entry must end up in the list
    // once, not twice.
    tap(1);
    tap(1);
    tap(1);
    EXPECT_EQ(picker->choosedContactPerson(), QStringList{"SmithBAnna-+1 555 0100"});
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));

    // Selecting all keeps what is already chosen and appends the rest. With row 1 ticked before,
    // the list is row 1, then row 0: the order of choosing, not of the table.
    picker->selectAll()->click();
    EXPECT_EQ(picker->selectAll()->title(), QStringLiteral("取消全选"));
    EXPECT_EQ(picker->choosedContactPerson(), (QStringList{"SmithBAnna-+1 555 0100", "张三-13800000001"}));
    EXPECT_TRUE(marked(0) && marked(1));
    // With everything selected the same button empties the choice and gets its first title back.
    picker->selectAll()->click();
    EXPECT_EQ(picker->selectAll()->title(), QStringLiteral("全选"));
    EXPECT_EQ(picker->choosedContactPerson(), QStringList());
    EXPECT_FALSE(marked(0) || marked(1));

    // Rows are tapped in table order this time, and the answer lists them in that order, separated
    // by commas with none at the end, unlike the semicolons of the address book answer.
    tap(0);
    tap(1);
    picker->save();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(page->webView()).isEmpty(); }));
    EXPECT_EQ(answers(page->webView()),
              QStringList{QStringLiteral(
                  "{\"func_id\":\"34\",\"issucced\":true, \"phoneNum\":\"张三-13800000001,SmithBAnna-+1 555 0100\"}")});
    EXPECT_EQ(presented(), nullptr);

    // Cancel answers nothing; saving nothing answers an empty text.
    clearAnswers();
    command->executeWithArguments({});
    ASSERT_TRUE(testsupport::waitUntil([&] { return presented() != nullptr; }));
    qobject_cast<ChooseContactListViewController*>(presented())->cancel();
    // A missing answer cannot be waited for, so the loop runs for a fixed time in which a wrong
    // one could arrive.
    testsupport::runEventLoop(200);
    EXPECT_EQ(answers(page->webView()), QStringList());
    command->executeWithArguments({});
    ASSERT_TRUE(testsupport::waitUntil([&] { return presented() != nullptr; }));
    // The earlier picker was saved with two rows ticked, yet this one saves an empty text: a new
    // picker starts without a choice. The empty choice is still answered as a success.
    qobject_cast<ChooseContactListViewController*>(presented())->save();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(page->webView()).isEmpty(); }));
    EXPECT_EQ(answers(page->webView()),
              QStringList{QStringLiteral("{\"func_id\":\"34\",\"issucced\":true, \"phoneNum\":\"\"}")});
}
