#include "platform/AssetsPickerController.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QVBoxLayout>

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
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 20, 0, 0);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    m_dialog = new QFileDialog(view(), QString(), QDir(folder).exists() ? folder : QDir::homePath());
    m_dialog->setWindowFlags(Qt::Widget);
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::ExistingFiles);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    m_dialog->setNameFilter(QStringLiteral("照片 (%1)").arg(patterns.join(QLatin1Char(' '))));
    layout->addWidget(m_dialog);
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
