#include "platform/ImagePickerController.h"

#include "platform/PhotoLibrary.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

ImagePickerController::ImagePickerController(QObject* parent)
    : ViewController(parent)
{
}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType)
{
    return sourceType != SourceType::Camera;
}

QFileDialog* ImagePickerController::fileDialog()
{
    view();
    return m_dialog;
}

QFileDialog* ImagePickerController::pictureDialog(QWidget* page, const QString& folder, QFileDialog::FileMode mode)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 20, 0, 0);
    auto* dialog = new QFileDialog(page, QString(), QDir(folder).exists() ? folder : QDir::homePath());
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    dialog->setNameFilter(QStringLiteral("照片 (%1)").arg(patterns.join(QLatin1Char(' '))));
    layout->addWidget(dialog);
    return dialog;
}

void ImagePickerController::loadView()
{
    ViewController::loadView();
    const QString folder = m_sourceType == SourceType::SavedPhotosAlbum
        ? PhotoLibrary::albumPath()
        : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    m_dialog = pictureDialog(view(), folder, QFileDialog::ExistingFile);
    connect(m_dialog, &QFileDialog::fileSelected, this, &ImagePickerController::picked);
    connect(m_dialog, &QFileDialog::rejected, this, [this] {
        if (ImagePickerControllerDelegate* d = delegate())
            d->imagePickerControllerDidCancel(this);
    });
}

void ImagePickerController::picked(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_dialog->show();
        return;
    }
    if (ImagePickerControllerDelegate* d = delegate())
        d->imagePickerControllerDidFinishPickingImage(this, m_allowsEditing ? squareCrop(image) : image);
}

QImage ImagePickerController::squareCrop(const QImage& image)
{
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

} // namespace platform
