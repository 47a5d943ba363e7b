#pragma once

#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QFileDialog>
#include <QImage>
#include <QPointer>

namespace platform {

class ImagePickerController;

// Told what the user picked, or that the picker was cancelled; the delegate dismisses it.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingImage(ImagePickerController* picker, const QImage& image) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker) = 0;
};

// The phone's image picker, presented by a page. The library and the saved-photos album are
// picture files chosen in a file dialog that fills the picker (the user's pictures folder, or
// the photo library's album); this desktop has no camera, so the camera source is not
// available. A file that is no picture is not taken: the dialog stays. With editing allowed the
// delegate receives the picture's middle square, as the phone's crop box frames it.
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    explicit ImagePickerController(QObject* parent = nullptr);
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType sourceType);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType sourceType) { m_sourceType = sourceType; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate.set(delegate); }

    // The dialog that fills the picker's view (made with the view).
    QFileDialog* fileDialog();

    // The middle square of a picture.
    static QImage squareCrop(const QImage& image);
    // The picture-file dialog that fills a picker's page, opening in the folder (the home folder
    // when it does not exist).
    static QFileDialog* pictureDialog(QWidget* page, const QString& folder, QFileDialog::FileMode mode);

protected:
    void loadView() override;

private:
    void picked(const QString& path);

    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    WeakDelegate<ImagePickerControllerDelegate> m_delegate;
    QPointer<QFileDialog> m_dialog;
};

} // namespace platform
