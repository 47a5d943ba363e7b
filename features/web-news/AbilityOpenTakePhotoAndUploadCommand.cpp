/*
 * Gets a picture from the user and hands it to the base's uploadImage. The inherited
 * executeWithArguments calls loadImage, which chooses between a sheet and a direct picker; the
 * sheet's callback ends in the same showPhotoPicker. The picker then reports back here with an
 * image or a cancellation.
 */
#include "features/web-news/AbilityOpenTakePhotoAndUploadCommand.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"

void AbilityOpenTakePhotoAndUploadCommand::loadImage()
{
    showImagePicker();
}

void AbilityOpenTakePhotoAndUploadCommand::showImagePicker()
{
    const QVariant type = arguments().value(QStringLiteral("phototype"));
    // Compared as text, so the JSON number 2 and the string "2" choose the same branch; null
    // counts as absent.
    const QString kind = type.isValid() && !type.isNull() ? type.toString() : QString();
    if (kind.isEmpty() || kind == QLatin1String("1"))
        showPhotoSheet();
    else if (kind == QLatin1String("2"))
        showPhotoPicker(true);
    else if (kind == QLatin1String("3"))
        showPhotoPicker(false);
}

void AbilityOpenTakePhotoAndUploadCommand::showPhotoSheet()
{
    platform::ViewController* page = viewController();
    if (!page)
        return;
    // The order of these two titles fixes the indexes that actionSheetClickedButtonAtIndex tests:
    // 0 is the library, 1 the camera.
    auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"),
                                            {QStringLiteral("从相册上传"), QStringLiteral("拍照上传")});
    sheet->showInView(page->view());
}

void AbilityOpenTakePhotoAndUploadCommand::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet,
                                                                           int buttonIndex)
{
    if (buttonIndex == actionSheet->cancelButtonIndex())
        return;
    if (buttonIndex == 0)
        showPhotoPicker(true);
    else if (buttonIndex == 1)
        showPhotoPicker(false);
}

void AbilityOpenTakePhotoAndUploadCommand::showPhotoPicker(bool photoLibrary)
{
    using SourceType = platform::ImagePickerController::SourceType;
    const SourceType source = photoLibrary ? SourceType::PhotoLibrary : SourceType::Camera;
    // Only the camera is checked for; the library goes straight on to the picker.
    if (!photoLibrary && !platform::ImagePickerController::isSourceTypeAvailable(source)) {
        auto* alert = new platform::AlertView(
            QStringLiteral("错误"), QStringLiteral("你正在使用的这个设备不支持摄像头"), nullptr, QStringLiteral("OK"));
        alert->show();
        return;
    }
    platform::ViewController* page = viewController();
    if (!page)
        return;
    auto* picker = new platform::ImagePickerController;
    picker->setAllowsEditing(false);
    picker->setSourceType(source);
    picker->setDelegate(this);
    page->presentViewController(picker, true);
}

void AbilityOpenTakePhotoAndUploadCommand::imagePickerControllerDidFinishPickingMediaWithInfo(
    platform::ImagePickerController* picker, const QVariantMap& info)
{
    // A missing image key gives a null QImage, which still goes through uploadImage, so the page
    // gets its answer in that case too.
    uploadImage(info.value(platform::ImagePickerController::OriginalImageKey).value<QImage>());
    picker->dismissViewController(true);
}

void AbilityOpenTakePhotoAndUploadCommand::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    picker->dismissViewController(true);
}
