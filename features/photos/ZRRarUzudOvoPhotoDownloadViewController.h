#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QImage>
#include <QPointer>

// One photo in the middle of the screen with "下载" (to the album) and "分享" at the bottom; a
// touch elsewhere shows or hides the navigation bar. Without a picture (or with an empty one)
// no image is shown.
class ZRRarUzudOvoPhotoDownloadViewController : public ZRAppBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QImage photoImage READ photoImage WRITE setPhotoImage)
public:
    Q_INVOKABLE explicit ZRRarUzudOvoPhotoDownloadViewController(QObject* parent = nullptr);

    QImage photoImage() const { return m_photoImage; }
    void setPhotoImage(const QImage& image) { m_photoImage = image; }
    // The shown size: 320 wide for a ratio of 2/3 or more, else 480 high; empty without a picture.
    static QSizeF photoSize(const QImage& image);

    platform::ImageView* photoImageView() const { return m_photoImageView; }
    platform::Button* imageDownloadButton() const { return m_imageDownloadButton; }
    platform::Button* shareButton() const { return m_shareButton; }

    void imageDownloadButtonAction();
    void shareButtonAction();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_photoImage;
    QPointer<platform::ImageView> m_photoImageView;
    QPointer<platform::Button> m_imageDownloadButton;
    QPointer<platform::Button> m_shareButton;
};
