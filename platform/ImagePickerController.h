#pragma once

#include "platform/ImagePickerControllerDelegate.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QFileDialog>
#include <QImage>
#include <QPointer>

namespace platform {

// The phone's image picker, presented as a page. The photo library and the saved-photos album are
// picture files chosen in a file dialog over the page (starting in the user's pictures folder);
// with editing allowed the picture is also cropped to its middle square. The camera is available
// when the machine has a video input, but this picker has no capture of its own: presented with
// the camera as source it cancels at once. The delegate hears of the choice or the cancel; a
// cancel the delegate does not take care of dismisses the picker.
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    static inline const QString OriginalImageKey = QStringLiteral("OriginalImage");
    static inline const QString EditedImageKey = QStringLiteral("EditedImage");

    explicit ImagePickerController(QObject* parent = nullptr);
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType sourceType);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate.set(delegate); }

    // What choosing a file does: a readable picture finishes the pick, anything else is ignored
    // (the dialog stays). False when the file is no picture.
    bool pickImageAtPath(const QString& path);
    void cancel();
    QFileDialog* fileDialog() const { return m_fileDialog; }

    // The middle square of a picture.
    static QImage squareCrop(const QImage& image);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_done = false;
    WeakDelegate<ImagePickerControllerDelegate> m_delegate;
    QPointer<QFileDialog> m_fileDialog;
};

} // namespace platform
