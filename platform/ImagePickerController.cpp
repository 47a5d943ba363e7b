/*
 * Lets the user pick one picture or movie from an embedded file dialog, or take a picture with the
 * camera, and reports a single result. loadView() builds the page for the source type set by then,
 * so a source type set later does not change the page. A chosen file goes through
 * pickImageAtPath() and a camera capture through finishPickingImage(), and a successful pick ends
 * in finish(); giving up ends in cancel(). These two share m_done, so whichever comes first wins
 * and the other then does nothing.
 */
#include "platform/ImagePickerController.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/PhotoLibrary.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"

#include <QCamera>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageCapture>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace platform {

namespace {

// These patterns only decide what the dialog lists; pickImageAtPath() judges a movie by its MIME
// type.
const QStringList MoviePatterns = {QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.m4v"),
                                   QStringLiteral("*.avi"), QStringLiteral("*.mkv"), QStringLiteral("*.webm")};

// The folder a library or album picker opens: the photo library's album while it exists.
QString pickerFolder()
{
    const QString album = PhotoLibrary::albumPath();
    if (QDir(album).exists())
        return album;
    // Without an album the pictures folder is used, and the home folder when that is missing too.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

// The file-dialog filter of the pictures Qt can read.
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // The dialog reads the patterns between the brackets, parted by spaces: formats png and jpg
    // give "照片 (*.png *.jpg)".
    return QStringLiteral("照片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

ImagePickerController::ImagePickerController(QObject* parent)
    : ViewController(parent)
{
}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType)
{
    // Only the camera depends on hardware, and it is looked up at each call, so the answer can
    // change when one is plugged in or removed.
    return sourceType != SourceType::Camera || !QMediaDevices::videoInputs().isEmpty();
}

QStringList ImagePickerController::availableMediaTypesForSourceType(SourceType sourceType)
{
    if (!isSourceTypeAvailable(sourceType))
        return {};
    if (sourceType == SourceType::Camera)
        return {ImageMediaType};
    return {ImageMediaType, MovieMediaType};
}

QFileDialog* ImagePickerController::fileDialog()
{
    // Asking for the view has it built, which sets m_dialog; read before that, the pointer would
    // still be null. The two button getters rely on the same order.
    view();
    return m_dialog;
}

Button* ImagePickerController::shutterButton()
{
    view();
    return m_shutter;
}

Button* ImagePickerController::cancelButton()
{
    view();
    return m_cancel;
}

QFileDialog* ImagePickerController::pictureDialog(QWidget* page, const QString& folder, QFileDialog::FileMode mode)
{
    // placePictureDialog() later finds this layout through the page and changes its top margin.
    // The page must not have a layout yet, as a widget holds only one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, Screen::statusBarHeight, 0, 0);
    auto* dialog = new QFileDialog(page, QString(), QDir(folder).exists() ? folder : QDir::homePath());
    // A dialog is a window of its own by default; as a plain widget it can sit inside the page's
    // layout.
    dialog->setWindowFlags(Qt::Widget);
    // A native dialog is drawn by the system in its own window and could not be embedded.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(pictureFilter());
    layout->addWidget(dialog);
    return dialog;
}

void ImagePickerController::placePictureDialog(ViewController* picker, const std::function<void()>& cancel)
{
    // Checking isViewLoaded() first keeps this call from building the view of a picker that has
    // none yet.
    QLayout* layout = picker && picker->isViewLoaded() ? picker->view()->layout() : nullptr;
    if (!layout)
        return;
    QWidget* page = picker->view();
    const bool ownBar = !picker->navigationController();
    // A bar made at an earlier appearance is found here and used again, so repeated calls do not
    // stack bars. Only direct children count, not a bar deeper inside the dialog.
    auto* bar = page->findChild<NavigationBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (ownBar && !bar) {
        NavigationItem* item = picker->navigationItem();
        item->setTitle(QStringLiteral("照片"));
        item->setRightBarButtonItem(new BarButtonItem(QStringLiteral("取消"), cancel, item));
        bar = new NavigationBar(page);
        bar->setItems({item});
    }
    if (bar) {
        // Runs for a reused bar too, so it follows the page's present width and is hidden if the
        // picker is now inside a navigation controller.
        bar->setGeometry(0, Screen::statusBarHeight, page->width(), NavigationBar::barHeight);
        bar->setVisible(ownBar);
        bar->raise();
    }
    // The picker's own bar lies over the page outside the layout, so its height is added to the
    // margin; otherwise it would cover the top of the dialog.
    layout->setContentsMargins(0, picker->topLayoutGuideLength() + (ownBar ? NavigationBar::barHeight : 0), 0, 0);
}

void ImagePickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A camera picker has no dialog and keeps the page as loadCameraView() made it.
    if (m_dialog)
        placePictureDialog(this, [this] { cancel(); });
}

void ImagePickerController::loadView()
{
    ViewController::loadView();
    if (m_sourceType == SourceType::Camera)
        loadCameraView();
    else
        loadLibraryView();
}

void ImagePickerController::loadLibraryView()
{
    m_dialog = pictureDialog(view(), pickerFolder(), QFileDialog::ExistingFile);
    QStringList filters;
    if (m_mediaTypes.contains(ImageMediaType))
        filters << pictureFilter();
    if (m_mediaTypes.contains(MovieMediaType))
        filters << QStringLiteral("视频 (%1)").arg(MoviePatterns.join(QLatin1Char(' ')));
    // Replaces the pictures-only filter set by pictureDialog() with one entry for each media type
    // asked for.
    m_dialog->setNameFilters(filters);
    connect(m_dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // The tip says why; the dialog stays for another choice.
        if (!pickImageAtPath(path) && m_dialog)
            m_dialog->show();
    });
    connect(m_dialog, &QFileDialog::rejected, this, &ImagePickerController::cancel);
}

void ImagePickerController::loadCameraView()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::black);
    root->setPalette(palette);
    const QSize screen = Screen::mainScreen().size();
    m_preview = new ImageView(root);
    m_preview->setContentMode(ImageView::ContentMode::AspectFit);
    // The preview ends 80 above the bottom edge, leaving a strip for the buttons. On a 375 by 667
    // screen it ends at 587, and the shutter stands at x 147, from y 597 to 657.
    m_preview->setGeometry(0, Screen::statusBarHeight, screen.width(), screen.height() - Screen::statusBarHeight - 80);
    m_shutter = new Button(root);
    m_shutter->setTitle(QStringLiteral("拍照"));
    m_shutter->setTitleColor(Qt::white);
    m_shutter->setGeometry((screen.width() - 80) / 2, screen.height() - 70, 80, 60);
    m_cancel = new Button(root);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(Qt::white);
    m_cancel->setGeometry(10, screen.height() - 70, 60, 60);
    connect(m_cancel, &Button::clicked, this, &ImagePickerController::cancel);

    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    // With no camera the cancel button, connected above, still works. m_camera stays null, which
    // is why finish() and cancel() test it before stopping it.
    if (cameras.isEmpty()) {
        m_shutter->setEnabled(false);
        return;
    }
    // The session feeds the one camera to both the still capture and the sink, whose frames become
    // the preview.
    m_session = new QMediaCaptureSession(this);
    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // The sink belongs to the picker and the preview to the page, so a frame can arrive after
        // the preview has gone.
        if (m_preview)
            m_preview->setImage(frame.toImage());
    });
    connect(m_shutter, &Button::clicked, this, [this] {
        // A press while the camera is starting or busy with a capture is ignored.
        if (m_capture->isReadyForCapture())
            m_capture->capture();
    });
    connect(m_capture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& image) { finishPickingImage(image); });
    // A camera that fails cannot give a picture: the pick ends as cancelled.
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error) {
        if (error != QCamera::NoError)
            cancel();
    });
    // Started last, so that an error during the start already finds its handler connected.
    m_camera->start();
}

QImage ImagePickerController::squareCrop(const QImage& image)
{
    // A 400 by 300 picture has side 300 and is cut from x 50, y 0, dropping 50 columns on each
    // side.
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void ImagePickerController::finishPickingImage(const QImage& image)
{
    // The original goes along even when editing is allowed; the crop is added beside it.
    QVariantMap info{{MediaTypeKey, ImageMediaType}, {OriginalImageKey, image}};
    if (m_allowsEditing)
        info.insert(EditedImageKey, squareCrop(image));
    finish(info);
}

bool ImagePickerController::pickImageAtPath(const QString& path)
{
    if (m_done)
        return false;
    // When both types are asked for, decoding as a picture is tried first, and the file's content
    // decides rather than its name.
    if (m_mediaTypes.contains(ImageMediaType)) {
        const QImage image = readPicture(path);
        if (!image.isNull()) {
            finishPickingImage(image);
            return true;
        }
    }
    if (m_mediaTypes.contains(MovieMediaType)
        && QMimeDatabase().mimeTypeForFile(path).name().startsWith(QLatin1String("video/"))) {
        // A movie is handed on as its file address, without a picture or a crop.
        finish({{MediaTypeKey, MovieMediaType}, {MediaURLKey, QUrl::fromLocalFile(path)}});
        return true;
    }
    // With nothing over the limit only the sentence naming the file is built, so the limit of 1
    // does not show.
    ProgressHUD::showTip(leftOutTip({path}, 0, 1));
    return false;
}

QImage ImagePickerController::readPicture(const QString& path)
{
    QImageReader reader(path);
    // Must be set before read(): it applies the orientation stored in the file, without which many
    // phone photos would come out turned.
    reader.setAutoTransform(true);
    return reader.read();
}

QString ImagePickerController::leftOutTip(const QStringList& notPictures, int overLimit, int limit)
{
    // Each reason is one part, and a part that does not apply is left out. For x.txt and y.pdf
    // with 2 pictures over a limit of 9 the tip is "x.txt、y.pdf 不是可以读取的图片，未添加；最多选择 9 张，另外 2 张未添加".
    QStringList parts;
    if (!notPictures.isEmpty()) {
        QStringList names;
        for (const QString& path : notPictures)
            names << QFileInfo(path).fileName();
        parts << QStringLiteral("%1 不是可以读取的图片，未添加").arg(names.join(QStringLiteral("、")));
    }
    if (overLimit > 0)
        parts << QStringLiteral("最多选择 %1 张，另外 %2 张未添加").arg(limit).arg(overLimit);
    return parts.join(QStringLiteral("；"));
}

void ImagePickerController::finish(const QVariantMap& info)
{
    if (m_done)
        return;
    // Set before the delegate is called, so a cancel() or second pick made from inside that call
    // returns at once.
    m_done = true;
    if (m_camera)
        m_camera->stop();
    if (ImagePickerControllerDelegate* d = delegate())
        d->imagePickerControllerDidFinishPickingMediaWithInfo(this, info);
}

void ImagePickerController::cancel()
{
    if (m_done)
        return;
    m_done = true;
    if (m_camera)
        m_camera->stop();
    // A delegate is expected to dismiss the picker itself; only without one does the picker do so.
    // This stays the last step, since the answer may lead to the picker's removal.
    if (ImagePickerControllerDelegate* d = delegate())
        d->imagePickerControllerDidCancel(this);
    else
        dismissViewController(true);
}

void ImagePickerControllerDelegate::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                                                       const QVariantMap& info)
{
    // A movie's info has neither picture key, so the value is invalid and converts to a null
    // image.
    const QVariant edited = info.value(ImagePickerController::EditedImageKey);
    imagePickerControllerDidFinishPickingImage(
        picker, (edited.isValid() ? edited : info.value(ImagePickerController::OriginalImageKey)).value<QImage>());
}

} // namespace platform
