#pragma once

#include "base/VRTCommonInfoProtocol.h"
#include "platform/CollectionViewCell.h"

#include <QPointer>

class QLabel;

namespace platform {
class ImageView;
}

// A tile showing a record's picture over the whole cell and its title on a dark strip along the
// bottom. Its parts are made when first read.
class VRTBannerCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit VRTBannerCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    platform::ImageView* imageView();
    QLabel* title();
    platform::ImageView* titleBackgroundView();

    void bindData(const VRTCommonInfoProtocol& data);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::ImageView> m_titleBackgroundView;
    QPointer<QLabel> m_title;
};
