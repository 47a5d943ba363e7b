/*
 * Runs a multi-file picture dialog as a page and reports the outcome to the delegate. loadView()
 * builds the dialog and connects it: chosen files go to pickFiles(), a rejection to cancel().
 * pickFiles() sorts the paths into pictures to take, files that are no pictures and pictures over
 * the limit, then either notifies the delegate or shows the dialog again.
 */
#include "platform/AssetsPickerController.h"

#include "platform/ImagePickerController.h"
#include "platform/ProgressHUD.h"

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
    // Called for its effect: m_dialog is set while the view loads.
    view();
    return m_dialog;
}

void AssetsPickerController::loadView()
{
    ViewController::loadView();
    m_dialog = ImagePickerController::pictureDialog(
        view(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QFileDialog::ExistingFiles);
    connect(m_dialog, &QFileDialog::filesSelected, this, &AssetsPickerController::pickFiles);
    connect(m_dialog, &QFileDialog::rejected, this, &AssetsPickerController::cancel);
}

void AssetsPickerController::cancel()
{
    if (AssetsPickerControllerDelegate* d = delegate())
        d->assetsPickerDidCancel(this);
}

void AssetsPickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    ImagePickerController::placePictureDialog(this, [this] { cancel(); });
}

void AssetsPickerController::pickFiles(const QStringList& paths)
{
    const int maximum = std::max(0, m_maximum);
    QList<PickedAsset> assets;
    QStringList notPictures;
    int overLimit = 0;
    // With a maximum of 2 and the files picture, text, picture, picture, the first and third are
    // taken, the second goes to notPictures and the fourth counts as over the limit.
    for (const QString& path : paths) {
        // Only a file that may still be taken is decoded; beyond the limit a header read tells a picture.
        if (int(assets.size()) < maximum) {
            const QImage image = ImagePickerController::readPicture(path);
            if (image.isNull())
                notPictures << path;
            else
                assets.append(
                    {image, image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
        } else if (QImageReader(path).canRead()) {
            ++overLimit;
        } else {
            notPictures << path;
        }
    }
    ProgressHUD::showTip(ImagePickerController::leftOutTip(notPictures, overLimit, maximum));
    if (assets.isEmpty()) {
        // The dialog closes itself once files are chosen, so it has to be shown again for another
        // try.
        if (m_dialog)
            m_dialog->show();
        return;
    }
    if (AssetsPickerControllerDelegate* d = delegate())
        d->assetsPickerDidSelectAssets(this, assets);
}

} // namespace platform
