#pragma once

#include <QImage>
#include <QVariantMap>

namespace platform {

class ImagePickerController;

// What an image picker tells its delegate, which dismisses the picker. The info names the media
// type under ImagePickerController::MediaTypeKey ("public.image" or "public.movie"); a picture
// comes as a QImage under OriginalImageKey and, when editing is allowed, its square crop under
// EditedImageKey; a movie as a file address (QUrl) under MediaURLKey. A delegate that wants only
// the picture takes imagePickerControllerDidFinishPickingImage(): the edited picture when there
// is one, else the original (null for a movie).
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                                    const QVariantMap& info);
    virtual void imagePickerControllerDidFinishPickingImage(ImagePickerController* picker, const QImage& image)
    {
        (void)picker;
        (void)image;
    }
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker) = 0;
};

} // namespace platform
