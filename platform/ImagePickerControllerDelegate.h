#pragma once

#include <QVariantMap>

namespace platform {

class ImagePickerController;

// What an image picker tells its delegate. The info names the media type under
// ImagePickerController::MediaTypeKey ("public.image" or "public.movie"); a picture comes as a
// QImage under OriginalImageKey and, when editing is allowed, its square crop under
// EditedImageKey; a movie as a file address (QUrl) under MediaURLKey.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                                    const QVariantMap& info)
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
