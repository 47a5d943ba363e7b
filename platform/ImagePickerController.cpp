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

void ImagePickerController::loadView()
{
    ViewController::loadView();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 20, 0, 0);
    const QString folder = m_sourceType == SourceType::SavedPhotosAlbum
        ? PhotoLibrary::albumPath()
        : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    m_dialog = new QFileDialog(view(), QString(), QDir(folder).exists() ? folder : QDir::homePath());
    m_dialog->setWindowFlags(Qt::Widget);
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    m_dialog->setNameFilter(QStringLiteral("照片 (%1)").arg(patterns.join(QLatin1Char(' '))));
    layout->addWidget(m_dialog);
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
