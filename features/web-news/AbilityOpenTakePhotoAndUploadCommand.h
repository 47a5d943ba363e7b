#pragma once

#include "features/web-news/AbilityOpenUploadImageCommand.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/ImagePickerController.h"

// Takes a picture from the library or the camera, as the arguments' "phototype" says: absent or
// "1" asks with a sheet, "2" opens the library, "3" the camera, anything else nothing. Without a
// camera it shows the alert "错误" and no picker.
class AbilityOpenTakePhotoAndUploadCommand : public AbilityOpenUploadImageCommand,
                                             public platform::ActionSheetDelegate,
                                             public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    using AbilityOpenUploadImageCommand::AbilityOpenUploadImageCommand;

    void loadImage() override;
    void showImagePicker();
    // True for the photo library, false for the camera.
    void showPhotoPicker(bool photoLibrary);
    void showPhotoSheet();

    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController* picker,
                                                            const QVariantMap& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;
};
