#pragma once

#include "platform/ImagePickerControllerDelegate.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

namespace platform {

class Button;
class ImageView;

// The phone's image picker, presented by a page.
// - Photo library and saved-photos album: the photo library's album (PhotoLibrary), or the
//   user's pictures folder while there is none, in a file dialog that fills the picker below
//   its bar ("照片", with "取消" on the right) and lists the files of the picker's media types. A file that is neither a picture nor (when movies are
//   asked for) a movie is not taken: the dialog stays.
// - Camera: available only where the system has a camera (Qt Multimedia); the picker shows its
//   picture with a shutter button ("拍照") and a cancel button ("取消").
// With editing allowed, the edited picture is the original's middle square (the phone's crop
// frame). The first pick or cancel ends the picker's work; the delegate hears of it (see
// ImagePickerControllerDelegate).
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    static inline const QString MediaTypeKey = QStringLiteral("MediaType");
    static inline const QString OriginalImageKey = QStringLiteral("OriginalImage");
    static inline const QString EditedImageKey = QStringLiteral("EditedImage");
    static inline const QString MediaURLKey = QStringLiteral("MediaURL");
    static inline const QString ImageMediaType = QStringLiteral("public.image");
    static inline const QString MovieMediaType = QStringLiteral("public.movie");

    explicit ImagePickerController(QObject* parent = nullptr);
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType sourceType);
    // The media types a source can give ("public.image", and "public.movie" except the camera).
    static QStringList availableMediaTypesForSourceType(SourceType sourceType);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType sourceType) { m_sourceType = sourceType; }
    // What the user may pick; pictures only unless set.
    QStringList mediaTypes() const { return m_mediaTypes; }
    void setMediaTypes(const QStringList& types) { m_mediaTypes = types; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate.set(delegate); }

    // The dialog of the library and album sources (made with the view); nullptr for the camera.
    QFileDialog* fileDialog();
    // The camera source's buttons (made with the view); nullptr for the other sources.
    Button* shutterButton();
    Button* cancelButton();

    // What choosing a file does: a readable picture (or a movie, when asked for) finishes the
    // pick; false, and the tip that names the file, for any other file.
    bool pickImageAtPath(const QString& path);
    // Hands a picture over as the pick (the camera's capture comes here).
    void finishPickingImage(const QImage& image);
    void cancel();

    // The middle square of a picture.
    static QImage squareCrop(const QImage& image);
    // The picture-file dialog that fills a picker's page, opening in the folder (the home folder
    // when it does not exist).
    static QFileDialog* pictureDialog(QWidget* page, const QString& folder, QFileDialog::FileMode mode);
    // Keeps a picker page's dialog below the bars over the page; pickers call it as they appear.
    // A pushed picker sits under its navigation bar; any other shows a bar of its own titled
    // "照片" with "取消" on the right, which runs cancel.
    static void placePictureDialog(ViewController* picker, const std::function<void()>& cancel);
    // The picture in a file, turned as the file says; null when it is none or cannot be read.
    static QImage readPicture(const QString& path);
    // The one tip a picker shows for what it left out of a pick: the files that are no readable
    // pictures (by name) and how many pictures went beyond the limit. Empty when nothing was left out.
    static QString leftOutTip(const QStringList& notPictures, int overLimit, int limit);

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void loadLibraryView();
    void loadCameraView();
    void finish(const QVariantMap& info);

    SourceType m_sourceType = SourceType::PhotoLibrary;
    QStringList m_mediaTypes{ImageMediaType};
    bool m_allowsEditing = false;
    bool m_done = false;
    WeakDelegate<ImagePickerControllerDelegate> m_delegate;
    QPointer<QFileDialog> m_dialog;
    QPointer<Button> m_shutter;
    QPointer<Button> m_cancel;
    QPointer<ImageView> m_preview;
    QCamera* m_camera = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QImageCapture* m_capture = nullptr;
    QVideoSink* m_sink = nullptr;
};

} // namespace platform
