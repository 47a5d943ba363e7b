/*
 * Picks one saved picture twice through the picker's file dialog, first with editing off and then
 * on, and checks that the delegate gets the whole picture the first time and its middle square the
 * second.
 */
#include "platform/Application.h"
#include "platform/ImagePickerController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTemporaryDir>

using namespace platform;

TEST(ImagePickerController, EditingHandsOnTheMiddleSquareOfThePicture)
{
    struct Picks : ImagePickerControllerDelegate {
        QList<QImage> images;
        void imagePickerControllerDidFinishPickingImage(ImagePickerController*, const QImage& image) override
        {
            images << image;
        }
        void imagePickerControllerDidCancel(ImagePickerController* picker) override
        {
            picker->dismissViewController(false);
        }
    } picks;
    Window window;
    auto* root = new ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    QTemporaryDir dir;
    QImage wide(120, 80, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The square's side is the shorter one, 80, so (120 - 80) / 2 = 20 columns fall away on either
    // side; the crop starts at x = 20, the first red column.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 20; ++x)
            wide.setPixelColor(x, y, Qt::blue); // a stripe the square leaves out
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path));

    for (bool editing : {false, true}) {
        auto* picker = new ImagePickerController;
        picker->setAllowsEditing(editing);
        picker->setDelegate(&picks);
        root->presentViewController(picker, false);
        // Emitting the dialog's signal stands in for a user's choice, so the delegate must be set
        // before it.
        emit picker->fileDialog()->fileSelected(path);
        root->dismissViewController(false);
    }
    ASSERT_EQ(picks.images.size(), 2);
    EXPECT_EQ(picks.images[0].size(), QSize(120, 80));
    EXPECT_EQ(picks.images[1].size(), QSize(80, 80));
    EXPECT_EQ(picks.images[1].pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(ImagePickerController::squareCrop(QImage(10, 30, QImage::Format_RGB32)).size(), QSize(10, 10));
    // The window is a local, so it stops being the key window before it is destroyed.
    Application::shared().setKeyWindow(nullptr);
}
