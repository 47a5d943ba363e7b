/*
 * Shows a slideshow of splash pictures over the key window and fades it out after the last one.
 * Showing and downloading both read the same stored info, so that has to be set before either is
 * called. The slideshow reports back here as its delegate when it reaches the last picture, which
 * starts the fade and then the deletion.
 */
#include "features/home/ZRSplashViewManager.h"

#include "base/GWImageService.h"
#include "base/GWImagesScrollView.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/ImageLoader.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "services/camera/VRTBanner.h"

#include <QUrl>

PLATFORM_REGISTER_OBJECT(ZRSplashViewManager)

ZRSplashViewManager::ZRSplashViewManager(QObject* parent)
    : QObject(parent)
{
}

QWidget* ZRSplashViewManager::window() const
{
    return platform::Application::shared().keyWindow();
}

QString ZRSplashViewManager::placeholderImageName(const QSize& pixels)
{
    // Sizes must match exactly: 640x1136 gives app_splash_5, while 1242x2208, or a 750x1334 screen
    // turned to 1334x750, falls through to app_splash_6p.
    if (pixels == QSize(640, 960))
        return QStringLiteral("app_splash_4s");
    if (pixels == QSize(640, 1136))
        return QStringLiteral("app_splash_5");
    if (pixels == QSize(750, 1334))
        return QStringLiteral("app_splash_6");
    return QStringLiteral("app_splash_6p");
}

void ZRSplashViewManager::showSplashView()
{
    if (!needsShowSplashView())
        return;
    QWidget* host = window();
    const platform::Screen& screen = platform::Screen::mainScreen();
    auto* view = new GWImagesScrollView(host);
    view->setGeometry(screen.bounds());
    view->setDelegate(this);
    view->setLoadingPlaceholderImage(GWImageService::imageNamed(placeholderImageName(screen.pixelSize())));
    QList<GWImagesScrollView::Item> banners;
    for (const QString& address : std::as_const(m_splashImagesInfo.imagesURL)) {
        auto banner = std::make_shared<VRTBanner>();
        banner->setImageURLString(address);
        banners.append(banner);
    }
    view->setBanners(banners);
    view->setTimeInterval(m_splashImagesInfo.playTime.toDouble());
    platform::Animation::setOpacity(view, 1.0);
    view->show();
    view->raise();
    view->reload();
    m_splashView = view;
}

void ZRSplashViewManager::downloadSplashImages()
{
    QList<QUrl> urls;
    for (const QString& address : std::as_const(m_splashImagesInfo.imagesURL))
        urls.append(QUrl(address));
    platform::ImageLoader::shared().prefetchURLs(urls, platform::ImageLoader::RetryFailed);
}

void ZRSplashViewManager::imagesscrollViewDidSrollToLastImage(GWImagesScrollView* view)
{
    // The fade ends later, when the view may already be gone, so the callback holds a guarded
    // pointer instead of the raw one. Once the view is deleted, m_splashView turns null by itself,
    // being a QPointer too.
    QPointer<GWImagesScrollView> fading(view);
    platform::Animation::animateOpacity(view, 0.0, FadeSeconds, [fading](bool) {
        if (fading)
            fading->deleteLater();
    });
}

void ZRSplashViewManager::imagesScrollViewDidSelectedAtIndex(GWImagesScrollView* view, int index)
{
    (void)view;
    (void)index;
}
