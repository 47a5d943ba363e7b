/*
 * Fetches adverts for a banner and opens the one tapped, without keeping state of its own. request
 * fills the parameters from the application's configuration and the current city, then hands the
 * answer to the caller's store and to the banner. The caller later passes its stored list to open
 * with the tapped index, so both must keep the same order.
 */
#include "features/video/QNMediaAdvertBanner.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTCommonInfoItem.h"
#include "base/ZRAppConfig.h"
#include "features/video/VideoLogging.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/ViewFrame.h"
#include "platform/WebAddress.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRMainMessageInterfaceParams.h"

#include <QPointer>

QImage QNMediaAdvertBanner::placeholder(const QSizeF& size, const QString& imageName)
{
    return PubFunction::createImageWithSize(
        size, QColor(244, 244, 244), GWImageService::imageNamedInBundle(imageName, QStringLiteral("VRTMainViewImage")));
}

void QNMediaAdvertBanner::request(VRTBannerScrollView* banner, const QString& osType, const QString& busiType,
                                  std::function<void(const QList<ZRMainMessageInfo>&)> store)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    auto params = std::make_shared<ZRMainMessageInterfaceParams>();
    params->client_type = config.clientType();
    params->imsi = config.IMSI();
    params->setServiceType(QStringLiteral("1007"));
    params->product_version = QStringLiteral("6");
    params->os_tpe = osType;
    params->city_code = ZRAppData::shareInstance().currentCityInfo.cityCode;
    params->baseLine = config.menuBaseLine();
    params->province = config.provinceCode();
    params->adv_busiType = busiType;
    // The request can outlast the banner, so both handlers hold a guarded pointer.
    QPointer<VRTBannerScrollView> guard(banner);
    ZRCivraFirstTermNetworkEngine::shareInstance().mainMessageParamWithParams(
        params,
        [guard, store](const GWInterfaceReturnResult& result) {
            // store runs only past this test, so whatever it captures must live at least as long
            // as the banner.
            if (!guard)
                return;
            const auto adverts = result.returnObject.value<QList<ZRMainMessageInfo>>();
            // The page gets the list before the banner shows it, so a tap on a new picture finds
            // its advert at the same index.
            store(adverts);
            guard->setBanners(VRTCommonInfoItem<ZRMainMessageInfo>::items(adverts));
            guard->reload();
        },
        [guard](const platform::Error& error) {
            // Written before the banner is tested, so a failure is logged even when the banner has
            // gone.
            qCWarning(lcVideo).noquote() << "error :" << error.domain << error.code << error.description;
            if (!guard)
                return;
            // The size is read when the failure arrives, so the placeholder fits the banner's
            // present frame.
            guard->setLoadingPlaceholderImage(
                placeholder(platform::ViewFrame::frame(guard).size(), QStringLiteral("reload")));
            guard->reload();
        });
}

void QNMediaAdvertBanner::open(platform::ViewController* page, const QList<ZRMainMessageInfo>& adverts, int index)
{
    // With three adverts only 0 to 2 pass; an empty list refuses every index.
    if (index < 0 || index >= adverts.size())
        return;
    const ZRMainMessageInfo& advert = adverts.at(index);
    // Only a web address opens: the web page's bridge serves every page it shows.
    if (advert.url_iOS.isEmpty() || platform::WebAddress::loadableURL(advert.url_iOS).isEmpty())
        return;
    // Looked up before the web page is made, so no page is created that nothing would take over.
    platform::NavigationController* navigation = page->navigationController();
    if (!navigation)
        return;
    platform::ViewController* web = QNPageFactory::makePage(QStringLiteral("VRTWebViewController"), advert.title,
                                                            {{QStringLiteral("webPageURLString"), advert.url_iOS}});
    // Set before the push so that it already holds when the page comes on.
    web->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(web, true);
}
