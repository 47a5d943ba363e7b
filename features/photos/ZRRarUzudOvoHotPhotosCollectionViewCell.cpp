/*
 * Shows a shared photo in a grid tile and lets the user praise or collect it in place. Configuring
 * the tile cuts its ties to the previous photo, binds the two buttons to the new one and gives the
 * operation store that photo and the current mobile number. Taps hand the same photo and store to
 * the shared button helper.
 */
#include "features/photos/ZRRarUzudOvoHotPhotosCollectionViewCell.h"

#include "base/GWImageService.h"
#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

ZRRarUzudOvoHotPhotosCollectionViewCell::ZRRarUzudOvoHotPhotosCollectionViewCell(const QString& reuseIdentifier,
                                                                                 QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    m_imageView = new platform::ImageView(contentView());
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    // The buttons' images and titles are white: they lie on a shade over the photo's foot.
    m_buttonShade = new QWidget(contentView());
    // Alpha 140 of 255 lets a little under half of the photo through.
    platform::ViewColors::setBackgroundColor(m_buttonShade, QColor(0, 0, 0, 140));
    m_collectButton = new platform::Button(contentView());
    m_praiseButton = new platform::Button(contentView());
    decorateButton(m_collectButton, QStringLiteral("rarUzudOvoHotCollectButtonNormal"),
                   QStringLiteral("rarUzudOvoHotCollectButtonSelected"));
    decorateButton(m_praiseButton, QStringLiteral("suiShouHotPaiPraiseButtonNormal"),
                   QStringLiteral("suiShouHotPaiPraiseButtonSelected"));
    connect(m_praiseButton, &QAbstractButton::clicked, this, [this] { praiseButtonTouched(); });
    connect(m_collectButton, &QAbstractButton::clicked, this, [this] { collectionButtonTouched(); });
}

// The photo is shared and may outlive the tile, so its connections to the buttons are cut here.
ZRRarUzudOvoHotPhotosCollectionViewCell::~ZRRarUzudOvoHotPhotosCollectionViewCell()
{
    removeObserverFromPhotoInfo();
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::decorateButton(platform::Button* button, const QString& image,
                                                             const QString& selectedImage)
{
    button->setImage(GWImageService::imageNamed(selectedImage), platform::ControlState::Selected);
    button->setImage(GWImageService::imageNamed(image));
    button->setTitleFont(platform::systemFont(12));
    button->setTitleColor(QColor(252, 113, 36), platform::ControlState::Selected);
    // The negative left inset of the image and the negative right inset of the title draw the two
    // apart.
    button->setImageEdgeInsets({0, -3, 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, -3});
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    // The photo fills the tile; the two buttons lie over its foot.
    const int w = width();
    const int h = height();
    m_imageView->setGeometry(0, 0, w, h);
    m_buttonShade->setGeometry(0, h - 24, w, 24);
    m_collectButton->setGeometry(0, h - 24, w / 2, 24);
    // The second button takes the remainder of the division: a tile 105 wide gives 52 and 53, so
    // no column at the edge stays uncovered.
    m_praiseButton->setGeometry(w / 2, h - 24, w - w / 2, 24);
}

// Made at the first use and then kept for later photos; as a child of the tile it is deleted with
// it.
ZRRarUzudOvoOperationStore* ZRRarUzudOvoHotPhotosCollectionViewCell::operationStore()
{
    if (!m_operationStore)
        m_operationStore = new ZRRarUzudOvoOperationStore(this);
    return m_operationStore;
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::removeObserverFromPhotoInfo()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_observations))
        disconnect(connection);
    // Emptying the list makes a second call harmless, as when the tile is destroyed after being
    // configured with no photo.
    m_observations.clear();
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::configureForPhotoInfo(
    const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // Must come before m_photoInfo changes hands and bind() refills the list, or the old photo
    // would go on driving these buttons.
    removeObserverFromPhotoInfo();
    m_photoInfo = photoInfo;
    if (!m_photoInfo)
        return;
    m_observations = ZRRarUzudOvoPhotoButtons::bind(m_photoInfo, this, m_praiseButton, m_collectButton);
    operationStore()->setPhotoInfo(m_photoInfo);
    // Read anew at each configuration, so a tile follows a change of user when it is next
    // configured.
    operationStore()->setMobile(ZRRarUzudOvoRequestFields::mobile());
    const ZRRarUzudOvoPhotoInfo& info = m_photoInfo->info();
    m_imageView->setImageWithURL(QUrl(info.photoUrl.isEmpty() ? info.link : info.photoUrl));
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::praiseButtonTouched()
{
    ZRRarUzudOvoPhotoButtons::togglePraise(m_photoInfo, *operationStore());
}

void ZRRarUzudOvoHotPhotosCollectionViewCell::collectionButtonTouched()
{
    ZRRarUzudOvoPhotoButtons::toggleCollection(m_photoInfo, *operationStore());
}
