#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Error.h"

#include <QImage>
#include <QString>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// One snapshot large, full width at y 50 in the picture's proportions, with buttons that save it
// to the photo album and share it.
class VRTOneZvpstacticsVizoimageViewController : public GWAppBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString imageString READ imageString WRITE setImageString)
public:
    static constexpr int ImageTop = 50;

    Q_INVOKABLE explicit VRTOneZvpstacticsVizoimageViewController(QObject* parent = nullptr);

    QString imageString() const { return m_imageString; }
    void setImageString(const QString& imageString) { m_imageString = imageString; }
    platform::ImageView* oneZvpstacticsVizoImageView() const { return m_oneZvpstacticsVizoImageView; }
    platform::Button* loadButton() const { return m_loadButton; }
    platform::Button* shareButton() const { return m_shareButton; }

    // The image view's frame for a picture that size at that screen width.
    static QRect imageFrameForPictureSize(const QSize& pixels, int screenWidth);
    // "%@24小时动态美图" with the camera's name.
    static QString shareTextForName(const QString& name);

    void loadButtonTouched();
    void shareButtonTouched();

protected:
    void viewDidLoad() override;

private:
    void imageDidFinishSaving(const platform::Error& error);

    QString m_imageString;
    platform::ImageView* m_oneZvpstacticsVizoImageView = nullptr;
    platform::Button* m_loadButton = nullptr;
    platform::Button* m_shareButton = nullptr;
};
