// What the pickers do with files that are no readable pictures and with picks beyond the limit:
// bad files go first, the limit applies to the pictures, and one tip names what was left out.
#include "platform/Application.h"
#include "platform/AssetsPickerController.h"
#include "platform/ImagePickerController.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Gives each test a visible window with a root controller to present from, and a temporary folder
// holding three good pictures and two files that cannot be read as one.
class PickerLeftOutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new ViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        for (const auto& [name, color] :
             {std::pair{"red.png", Qt::red}, std::pair{"green.png", Qt::green}, std::pair{"blue.png", Qt::blue}}) {
            // Each picture has a single colour, so its pixel at (0, 0) is enough to tell which
            // file was picked. PNG keeps the colour exact.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(color);
            ASSERT_TRUE(image.save(path(name)));
        }
        write("notes.txt", "not a picture");
        // Has a picture's name and begins like a PNG, so neither the suffix nor the first bytes
        // are enough to accept it; the file has to be decoded.
        write("broken.png", "\x89PNG but nothing after it");
    }
    // The window is a member and dies after this, so the shared application must stop pointing at
    // it first.
    void TearDown() override { Application::shared().setKeyWindow(nullptr); }

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        // A fatal check leaves only this helper; SetUp itself would go on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The texts of the tips shown now; the tips are then taken away.
    QStringList takeTips() { return testsupport::takeHudTexts(&window); }

    QTemporaryDir dir;
    Window window;
    ViewController* root = nullptr;
};

} // namespace

// The picker may hand over two pictures at most. Each case sends a list of files and compares the
// pictures delivered, in order, and the wording of the tip.
TEST_F(PickerLeftOutFiles, TheMultiPickerDropsBadFilesBeforeTheLimitAndSaysWhatItLeftOut)
{
    // Keeps one list of colours per call, so a delegate called twice shows up as two entries.
    struct Picks : AssetsPickerControllerDelegate {
        QList<QList<QColor>> picks;
        int cancels = 0;
        void assetsPickerDidSelectAssets(AssetsPickerController*, const QList<PickedAsset>& assets) override
        {
            QList<QColor> colors;
            for (const PickedAsset& asset : assets)
                colors << asset.fullScreenImage.pixelColor(0, 0);
            picks << colors;
        }
        void assetsPickerDidCancel(AssetsPickerController*) override { ++cancels; }
    };
    const QString notPicture = QStringLiteral(" 不是可以读取的图片，未添加");
    // In the third case broken.png and notes.txt go first, which leaves red, green and blue. The
    // limit of 2 then keeps red and green, and the tip counts only blue as over the limit.
    // Applying the limit first would have left red alone.
    struct Case {
        QStringList files;
        QList<QColor> picked; // none: the dialog stays up
        QString tip;
    } cases[] = {
        {{"notes.txt", "red.png", "green.png"}, {Qt::red, Qt::green}, "notes.txt" + notPicture},
        {{"red.png", "green.png", "blue.png"}, {Qt::red, Qt::green}, "最多选择 2 张，另外 1 张未添加"},
        {{"broken.png", "red.png", "notes.txt", "green.png", "blue.png"},
         {Qt::red, Qt::green},
         "broken.png、notes.txt" + notPicture + "；最多选择 2 张，另外 1 张未添加"},
        {{"red.png", "green.png"}, {Qt::red, Qt::green}, QString()},
        {{"notes.txt"}, {}, "notes.txt" + notPicture},
    };
    // Each file list gets a new picker and a new delegate, so no case inherits picks from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString());
        Picks picks;
        auto* picker = new AssetsPickerController;
        picker->setMaximumNumberOfSelection(2);
        picker->setDelegate(&picks);
        root->presentViewController(picker, false);
        QStringList paths;
        for (const QString& name : c.files)
            paths << path(name);
        // Sends the dialog's own signal, as if the user had confirmed these files.
        emit picker->fileDialog()->filesSelected(paths);
        // With no picture left there is nothing to deliver, so the delegate is not called and the
        // user can choose again.
        if (c.picked.isEmpty()) {
            EXPECT_TRUE(picks.picks.isEmpty());
            EXPECT_TRUE(picker->fileDialog()->isVisible());
        } else {
            ASSERT_EQ(picks.picks.size(), 1);
            EXPECT_EQ(picks.picks[0], c.picked);
        }
        // Exactly one tip even when files were left out for both reasons, and none when all were
        // taken. Reading the tips also clears them for the next case.
        EXPECT_EQ(takeTips(), c.tip.isEmpty() ? QStringList() : QStringList{c.tip});
        root->dismissViewController(false);
    }
}

// Both bad files and then a good one go through the same picker, so a refusal must leave it able
// to deliver a later choice.
TEST_F(PickerLeftOutFiles, TheSinglePickerNamesAFileItCannotTakeAndStaysForAnother)
{
    struct Picks : ImagePickerControllerDelegate {
        QList<QImage> images;
        int cancels = 0;
        void imagePickerControllerDidFinishPickingImage(ImagePickerController*, const QImage& image) override
        {
            images << image;
        }
        void imagePickerControllerDidCancel(ImagePickerController*) override { ++cancels; }
    } picks;
    auto* picker = new ImagePickerController;
    picker->setDelegate(&picks);
    root->presentViewController(picker, false);
    for (const QString name : {QStringLiteral("notes.txt"), QStringLiteral("broken.png")}) {
        // This picker listens to the signal for a single file, unlike the multiple one above.
        emit picker->fileDialog()->fileSelected(path(name));
        EXPECT_TRUE(picks.images.isEmpty());
        EXPECT_TRUE(picker->fileDialog()->isVisible());
        EXPECT_EQ(takeTips(), QStringList{name + QStringLiteral(" 不是可以读取的图片，未添加")});
    }
    emit picker->fileDialog()->fileSelected(path(QStringLiteral("blue.png")));
    ASSERT_EQ(picks.images.size(), 1);
    EXPECT_EQ(picks.images[0].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(takeTips().isEmpty());
    // A refused file must not be reported as a cancel either, since that would make the page close
    // the picker.
    EXPECT_EQ(picks.cancels, 0);
    root->dismissViewController(false);
}

// Positions are measured in window coordinates, so the pushed and the presented picker can be held
// to the same height although their views are nested differently.
TEST(PickerPlacement, APushedPickersDialogStartsBelowTheNavigationBarAndAPresentedOneBelowItsOwnBar)
{
    Window window;
    auto* navigation = new NavigationController(new ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto* assets = new AssetsPickerController;
    navigation->pushViewController(assets, false);
    // Lets pending layout run before any position is read.
    testsupport::processEvents();
    EXPECT_EQ(assets->fileDialog()->mapTo(&window, QPoint(0, 0)).y(),
              Screen::statusBarHeight + NavigationBar::barHeight);
    // The navigation controller already shows a bar, and a second one would push the dialog down
    // by another bar height.
    EXPECT_FALSE(assets->view()->findChild<NavigationBar*>(QString(), Qt::FindDirectChildrenOnly));
    navigation->popViewControllerAnimated(false);

    auto* library = new ImagePickerController;
    // A presented picker lies outside the navigation controller's bar, so it has to bring its own
    // title and cancel button.
    navigation->topViewController()->presentViewController(library, false);
    testsupport::processEvents();
    auto* bar = library->view()->findChild<NavigationBar*>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->displayedTitle(), QStringLiteral("照片"));
    EXPECT_EQ(bar->mapTo(&window, QPoint(0, 0)).y(), Screen::statusBarHeight);
    EXPECT_EQ(library->fileDialog()->mapTo(&window, QPoint(0, 0)).y(),
              Screen::statusBarHeight + NavigationBar::barHeight);
    library->dismissViewController(false);
}

// Clicking a button takes the focus from the file name field, and KeyboardNotifier follows the
// focus. The click must still reach the button the first time.
TEST(PickerCancel, EachPickerLeavesOnOneCancelClickWhileItsFileNameFieldHasFocus)
{
    // Leaves the picker as the pages do: a pushed one is popped, a presented one dismissed.
    struct Leaver : ImagePickerControllerDelegate, AssetsPickerControllerDelegate {
        int cancels = 0;
        static void leave(ViewController* picker)
        {
            // Only a pushed picker has a navigation controller, so this decides between popping
            // and dismissing.
            if (picker->navigationController())
                picker->navigationController()->popViewControllerAnimated(false);
            else
                picker->dismissViewController(false);
        }
        void imagePickerControllerDidCancel(ImagePickerController* picker) override
        {
            ++cancels;
            leave(picker);
        }
        void assetsPickerDidSelectAssets(AssetsPickerController*, const QList<PickedAsset>&) override {}
        void assetsPickerDidCancel(AssetsPickerController* picker) override
        {
            ++cancels;
            leave(picker);
        }
    };
    KeyboardNotifier::shared(); // follows the focus, as in the application
    Window window;
    auto* navigation = new NavigationController(new ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    ViewController* root = navigation->topViewController();

    enum class Shown { Presented, Pushed };
    enum class Cancel { Bar, Dialog };
    // A pushed picker is combined only with the dialog's own cancel button, because it has no bar
    // of its own to click.
    const struct {
        bool multiple;
        Shown shown;
        Cancel by;
    } cases[] = {
        {false, Shown::Presented, Cancel::Bar},   {false, Shown::Presented, Cancel::Dialog},
        {true, Shown::Presented, Cancel::Bar},    {true, Shown::Pushed, Cancel::Dialog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiple << int(c.shown) << int(c.by));
        Leaver leaver;
        // Leaving may delete the picker, and the guarded pointer then turns null.
        QPointer<ViewController> picker;
        QFileDialog* dialog = nullptr;
        if (c.multiple) {
            auto* assets = new AssetsPickerController;
            assets->setDelegate(&leaver);
            dialog = assets->fileDialog();
            picker = assets;
        } else {
            auto* library = new ImagePickerController;
            library->setDelegate(&leaver);
            dialog = library->fileDialog();
            picker = library;
        }
        if (c.shown == Shown::Pushed)
            navigation->pushViewController(picker, false);
        else
            root->presentViewController(picker, false);
        testsupport::processEvents();

        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        // A real click in the window moves the focus as a user would.
        testsupport::clickInWindow(name);
        // Without the focus in the field the rest would pass without testing the case at all.
        ASSERT_TRUE(name->hasFocus());
        QAbstractButton* cancel = nullptr;
        if (c.by == Cancel::Dialog) {
            cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        } else {
            auto* bar = picker->view()->findChild<NavigationBar*>();
            ASSERT_TRUE(bar);
            // Cancel is the bar's only right-hand item, so first() below cannot pick another
            // button.
            ASSERT_EQ(bar->rightItemWidgets().size(), 1);
            cancel = qobject_cast<QAbstractButton*>(bar->rightItemWidgets().first());
            ASSERT_TRUE(cancel);
            EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        }
        ASSERT_TRUE(cancel);
        testsupport::clickInWindow(cancel);
        testsupport::processEvents();
        // One means that the click was neither lost to the focus change nor reported twice.
        EXPECT_EQ(leaver.cancels, 1);
        // Holds for both ways of leaving: a pushed picker was popped back to root, and a presented
        // one never joined the stack.
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_FALSE(root->presentedViewController());
        // Does nothing if the picker is already gone, as deleting null is harmless.
        delete picker.data();
    }
}
