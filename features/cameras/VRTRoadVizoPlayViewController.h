#pragma once

#include "base/GWAppBaseViewController.h"
#include "services/camera/VRTPanvizor.h"

#include <functional>

class VRTVideoPlayerView;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// One road camera live: the 4:3 picture, the camera's advertisement under it and the buttons
// "截屏" (the picture to the photo album) and "分享". It plays while it shows and stops when it
// goes or is covered.
class VRTRoadVizoPlayViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit VRTRoadVizoPlayViewController(const VRTPanvizor& vizo, QObject* parent = nullptr);

    const VRTPanvizor& vizo() const { return m_vizo; }
    VRTVideoPlayerView* videoPlayView() const { return m_videoPlayView; }
    platform::ImageView* roadVizoPlayImageView() const { return m_roadVizoPlayImageView; }
    platform::Button* screenshotButton() const { return m_screenshotButton; }
    platform::Button* shareButton() const { return m_shareButton; }

    void screenshotButtonAction();
    // The album's answer to a saved picture.
    void imageDidFinishSaveingWithError(bool failed);
    void shareButtonAction();

    // The share text and title for a camera name and a store address.
    static QString shareText(const QString& puName, const QString& storeAddress);
    static QString shareTitle(const QString& puName);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The current picture when it has a size; a null image otherwise.
    QImage usablePicture() const;
    void saveToPhotoAlbum(const QImage& picture, std::function<void(bool failed)> completion);

    VRTPanvizor m_vizo;
    VRTVideoPlayerView* m_videoPlayView = nullptr;
    platform::ImageView* m_roadVizoPlayImageView = nullptr;
    platform::Button* m_screenshotButton = nullptr;
    platform::Button* m_shareButton = nullptr;
};
