#include "platform/ImagePickerController.h"

#include "platform/ImagePickerControllerDelegate.h"

#include <QFileDialog>
#include <QImageReader>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

ImagePickerController::ImagePickerController(QObject* parent) : ViewController(parent) {}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType)
{
    if (sourceType == SourceType::Camera)
        return !QMediaDevices::videoInputs().isEmpty();
    return true;
}

QImage ImagePickerController::squareCrop(const QImage& image)
{
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void ImagePickerController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (m_sourceType == SourceType::Camera)
        return;
    auto* dialog = new QFileDialog(view(), QString(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowFlags(Qt::Widget);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"));
    dialog->setGeometry(view()->rect());
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        if (!pickImageAtPath(path))
            dialog->show();
    });
    connect(dialog, &QDialog::rejected, this, &ImagePickerController::cancel);
    dialog->show();
    m_fileDialog = dialog;
}

void ImagePickerController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // No capture here: a camera picker gives up at once.
    if (m_sourceType == SourceType::Camera)
        QTimer::singleShot(0, this, &ImagePickerController::cancel);
}

bool ImagePickerController::pickImageAtPath(const QString& path)
{
    if (m_done)
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_done = true;
    QVariantMap info{{OriginalImageKey, image}};
    if (m_allowsEditing)
        info.insert(EditedImageKey, squareCrop(image));
    if (ImagePickerControllerDelegate* d = delegate())
        d->imagePickerControllerDidFinishPickingMediaWithInfo(this, info);
    return true;
}

void ImagePickerController::cancel()
{
    if (m_done)
        return;
    m_done = true;
    ImagePickerControllerDelegate* d = delegate();
    if (!d || !d->imagePickerControllerDidCancel(this))
        dismissViewController(true);
}

} // namespace platform
