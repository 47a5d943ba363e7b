#include "platform/AssetsPickerController.h"

#include "platform/ImagePickerController.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace platform {

AssetsPickerController::AssetsPickerController(QObject* parent)
    : ViewController(parent)
{
}

AssetsPickerController::~AssetsPickerController() = default;

QFileDialog* AssetsPickerController::fileDialog()
{
    view();
    return m_dialog;
}

void AssetsPickerController::loadView()
{
    ViewController::loadView();
    m_dialog = ImagePickerController::pictureDialog(
        view(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QFileDialog::ExistingFiles);
    connect(m_dialog, &QFileDialog::filesSelected, this, &AssetsPickerController::pickFiles);
    connect(m_dialog, &QFileDialog::rejected, this, [this] {
        if (AssetsPickerControllerDelegate* d = delegate())
            d->assetsPickerDidCancel(this);
    });
}

void AssetsPickerController::pickFiles(const QStringList& paths)
{
    QList<PickedAsset> assets;
    for (const QString& path : paths.mid(0, std::max(0, m_maximum))) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        assets.append(
            {image, image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
    }
    if (assets.isEmpty()) {
        if (m_dialog)
            m_dialog->show();
        return;
    }
    if (AssetsPickerControllerDelegate* d = delegate())
        d->assetsPickerDidSelectAssets(this, assets);
}

} // namespace platform
