#pragma once

#include "base/GWImagesScrollView.h"
#include "services/platformserver/ZRSplashImagesInfo.h"

#include <QObject>
#include <QPointer>
#include <QSize>

// The start-up slideshow over the whole window: the pictures the previous run's splash answer
// named, each for playTime seconds, then a 0.3 s fade; taps do nothing. It also downloads the
// pictures of a new answer into the image cache for the next start. Registered in the object
// registry, so that pages outside the home feature (the developer screens) can make one.
class ZRSplashViewManager : public QObject, public GWImagesScrollViewDelegate {
    Q_OBJECT
    Q_PROPERTY(ZRSplashImagesInfo splashImagesInfo READ splashImagesInfo WRITE setSplashImagesInfo)
public:
    static constexpr double FadeSeconds = 0.3;

    Q_INVOKABLE explicit ZRSplashViewManager(QObject* parent = nullptr);

    ZRSplashImagesInfo splashImagesInfo() const { return m_splashImagesInfo; }
    void setSplashImagesInfo(const ZRSplashImagesInfo& info) { m_splashImagesInfo = info; }

    bool needsShowSplashView() const { return !m_splashImagesInfo.imagesURL.isEmpty(); }
    void showSplashView();
    void downloadSplashImages();
    // The application's key window.
    QWidget* window() const;
    // The slideshow while it shows.
    GWImagesScrollView* splashView() const { return m_splashView; }

    // The bundled placeholder for a screen mode of this many pixels.
    static QString placeholderImageName(const QSize& pixels);

    void imagesscrollViewDidSrollToLastImage(GWImagesScrollView* view) override;
    void imagesScrollViewDidSelectedAtIndex(GWImagesScrollView* view, int index) override;

private:
    ZRSplashImagesInfo m_splashImagesInfo;
    QPointer<GWImagesScrollView> m_splashView;
};
