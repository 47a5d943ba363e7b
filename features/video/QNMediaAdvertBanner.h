#pragma once

#include "services/platformserver/ZRMainMessageInfo.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class VRTBannerScrollView;

namespace platform {
class ViewController;
}

// What the media homes' advert banners share: the placeholder picture, the platform's advert
// request (service type "1007") for one home's system and business types, and the web page
// that a tapped advert opens.
class QNMediaAdvertBanner {
public:
    // A picture of that size in light grey with the named image of the "VRTMainViewImage" bundle
    // ("loading", "reload") in its middle.
    static QImage placeholder(const QSizeF& size, const QString& imageName);

    // Asks for the banner's adverts. The answer is handed to store (the page keeps it for the
    // taps) and becomes the banner's pictures; a failure is written to the console and shows the
    // "reload" placeholder. Nothing happens once the banner is gone.
    static void request(VRTBannerScrollView* banner, const QString& osType, const QString& busiType,
                        std::function<void(const QList<ZRMainMessageInfo>&)> store);

    // Pushes the web page of advert index on page's navigation, hiding the bottom bar; nothing
    // for an index outside the list or an advert without an http or https address.
    static void open(platform::ViewController* page, const QList<ZRMainMessageInfo>& adverts, int index);
};
