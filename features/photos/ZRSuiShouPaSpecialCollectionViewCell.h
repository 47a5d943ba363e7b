#pragma once

#include "platform/CollectionViewCell.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"

class QLabel;

namespace platform {
class ImageView;
}

// A topic tile: the topic's picture filling the tile, its name on a dark strip along the bottom.
class ZRSuiShouPaSpecialCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit ZRSuiShouPaSpecialCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    void configureForPhotoSpecialInfo(const ZRRarUzudOvoPhotoSpecialInfo& specialInfo);
    platform::ImageView* specialImageView() const { return m_specialImageView; }
    QLabel* specialTitleLabel() const { return m_specialTitleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::ImageView* m_specialImageView = nullptr;
    QLabel* m_specialTitleLabel = nullptr;
};
