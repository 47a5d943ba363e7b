#pragma once

#include <QVariantMap>

namespace platform {

class ImagePickerController;

// What an image picker tells its delegate. The info holds the chosen picture under
// ImagePickerController::OriginalImageKey and, when editing is allowed, the square crop under
// EditedImageKey (QImage values).
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker, const QVariantMap& info)
    {
        (void)picker;
        (void)info;
    }
    // True when the delegate took care of the cancel (dismissed the picker); the default does not
    // answer, and the picker then dismisses itself.
    virtual bool imagePickerControllerDidCancel(ImagePickerController* picker)
    {
        (void)picker;
        return false;
    }
};

} // namespace platform
