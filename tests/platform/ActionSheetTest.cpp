/*
 * Exercises the action sheet and the image picker through one delegate that records what either
 * reports. Sheets are pressed through their buttons or beside them, and must be gone once events
 * have been processed. The picker is handed file paths directly instead of having its dialog
 * operated, and its cancel is tried from the dialog and from a camera source. Each test shows a
 * window of its own and sets the shared application's key window back to null at the end, because
 * that window lives on the test's stack.
 */
#include "platform/ActionSheet.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

struct Chooser : ActionSheetDelegate, ImagePickerControllerDelegate {
    QList<int> chosen;
    QList<QVariantMap> picked;
    int cancels = 0;
    // What the delegate answers to a cancel. It stays false in these tests, so that dismissing the
    // picker is left to the picker.
    bool handlesCancel = false;
    void actionSheetClickedButtonAtIndex(ActionSheet*, int index) override { chosen << index; }
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController*, const QVariantMap& info) override
    {
        picked << info;
    }
    bool imagePickerControllerDidCancel(ImagePickerController*) override
    {
        ++cancels;
        return handlesCancel;
    }
};

} // namespace

TEST(ActionSheet, ButtonsAreNumberedDestructiveOthersThenCancelAndATapBesideCancels)
{
    Window window;
    window.setRootViewController(new ViewController);
    window.makeKeyAndVisible();
    Chooser chooser;
    QPointer<ActionSheet> sheet = new ActionSheet(QStringLiteral("选择照片方式"), &chooser, QStringLiteral("取消"),
                                                  QStringLiteral("删除"), {QStringLiteral("拍照")});
    // The constructor was given a destructive title and one other, which are 0 and 1. The added
    // button becomes 2, and cancel stays last as 3.
    EXPECT_EQ(sheet->addButtonWithTitle(QStringLiteral("相册")), 2);
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), QStringLiteral("取消"));
    sheet->showInView(window.rootViewController()->view());
    // The sheet attaches to the window, although it was given the root controller's view.
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_TRUE(sheet->isVisible());
    // The cancel button sits apart, below the others.
    EXPECT_GT(sheet->buttonAtIndex(3)->mapTo(sheet, QPoint()).y(), sheet->buttonAtIndex(2)->mapTo(sheet, QPoint()).y());
    sheet->buttonAtIndex(2)->click();
    EXPECT_EQ(chooser.chosen, (QList<int>{2}));
    testsupport::processEvents();
    // The sheet deletes itself after a press, but only once events run; the QPointer turns null
    // then, and the test must not delete it.
    EXPECT_FALSE(sheet);

    // An empty destructive title makes no button, so the others start at 0 and cancel follows them
    // at 2.
    QPointer<ActionSheet> second = new ActionSheet(QString(), &chooser, QStringLiteral("取消"), QString(),
                                                   {QStringLiteral("拍照"), QStringLiteral("相册")});
    EXPECT_EQ(second->cancelButtonIndex(), 2);
    EXPECT_EQ(second->firstOtherButtonIndex(), 0);
    second->showInView(window.rootViewController()->view());
    // A point near the sheet's left edge, off the buttons.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_EQ(chooser.chosen.last(), 2) << "a tap beside the buttons is the cancel button's";
    testsupport::processEvents();
    EXPECT_FALSE(second);
    Application::shared().setKeyWindow(nullptr);
}

TEST(ImagePickerController, APickedPictureComesCroppedSquareAndACancelDismisses)
{
    Window window;
    auto* root = new ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    QTemporaryDir dir;
    // A centred square of 80 starts at x = (120 - 80) / 2 = 20, just past the blue columns 0 to
    // 19. Its pixel (0, 0) is then red, while a crop taken from the left edge would show blue
    // there.
    QImage wide(120, 80, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 80; ++y)
            wide.setPixelColor(x, y, Qt::blue); // a stripe the square crop leaves out
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path));

    Chooser chooser;
    auto* picker = new ImagePickerController;
    picker->setAllowsEditing(true);
    picker->setDelegate(&chooser);
    root->presentViewController(picker, false);
    ASSERT_TRUE(picker->fileDialog());
    // A missing file is refused without a word to the delegate: after the good path that follows,
    // exactly one pick is recorded.
    EXPECT_FALSE(picker->pickImageAtPath(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_TRUE(picker->pickImageAtPath(path));
    ASSERT_EQ(chooser.picked.size(), 1);
    EXPECT_EQ(chooser.picked[0].value(ImagePickerController::OriginalImageKey).value<QImage>().size(), QSize(120, 80));
    const QImage square = chooser.picked[0].value(ImagePickerController::EditedImageKey).value<QImage>();
    EXPECT_EQ(square.size(), QSize(80, 80));
    EXPECT_EQ(square.pixelColor(0, 0), QColor(Qt::red));
    root->dismissViewController(false);

    // A cancel the delegate does not take care of dismisses the picker; the dialog's cancel is one.
    QPointer<ImagePickerController> unhandled = new ImagePickerController;
    unhandled->setDelegate(&chooser);
    root->presentViewController(unhandled, false);
    // The delegate counts this cancel and returns false, so the root has no presented controller
    // left afterwards.
    unhandled->fileDialog()->reject();
    EXPECT_EQ(chooser.cancels, 1);
    EXPECT_FALSE(root->presentedViewController());
    // After a cancel the picker refuses even a path that was accepted before.
    EXPECT_FALSE(unhandled->pickImageAtPath(path)) << "done";

    // No capture here: a camera picker gives up at once.
    auto* camera = new ImagePickerController;
    camera->setSourceType(ImagePickerController::SourceType::Camera);
    camera->setDelegate(&chooser);
    root->presentViewController(camera, false);
    testsupport::processEvents();
    // One cancel came from the rejected dialog, and the camera picker adds the second by itself.
    EXPECT_EQ(chooser.cancels, 2);
    EXPECT_FALSE(root->presentedViewController());
    Application::shared().setKeyWindow(nullptr);
}
