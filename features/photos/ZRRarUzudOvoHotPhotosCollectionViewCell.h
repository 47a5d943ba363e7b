/*
 * Declares the hot photos tile, which the grid reuses by handing it another shared photo. The
 * connections to that photo are kept in a list so that they can be cut before the next one is
 * bound.
 */
#pragma once

#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/Button.h"
#include "platform/CollectionViewCell.h"
#include "platform/ImageView.h"

#include <QMetaObject>
#include <QPointer>

class ZRRarUzudOvoOperationStore;

// A tile of the hot photos grid: the photo with its praise and collect buttons, which follow the
// shared photo and change it at once when tapped.
class ZRRarUzudOvoHotPhotosCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit ZRRarUzudOvoHotPhotosCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    ~ZRRarUzudOvoHotPhotosCollectionViewCell() override;

    // May be called again on the same tile; a null photo leaves it bound to none.
    void configureForPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo);
    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    // Creates the store on the first call, so the result is not null.
    ZRRarUzudOvoOperationStore* operationStore();
    platform::ImageView* imageView() const { return m_imageView; }
    platform::Button* praiseButton() const { return m_praiseButton; }
    platform::Button* collectButton() const { return m_collectButton; }

    void praiseButtonTouched();
    void collectionButtonTouched();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void removeObserverFromPhotoInfo();
    static void decorateButton(platform::Button* button, const QString& image, const QString& selectedImage);

    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    // The connections made for m_photoInfo; they are replaced together with it.
    QList<QMetaObject::Connection> m_observations;
    // Owned by the tile through Qt parentage.
    ZRRarUzudOvoOperationStore* m_operationStore = nullptr;
    QPointer<platform::ImageView> m_imageView;
    QWidget* m_buttonShade = nullptr;
    QPointer<platform::Button> m_praiseButton;
    QPointer<platform::Button> m_collectButton;
};
