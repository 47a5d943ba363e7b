/*
 * Turns app items into pages, including the login question and the car request that some need
 * first. convertAppItem puts the item and handler into a shared Conversion, and the alert's
 * buttons and the request's callback hold it, so it outlives the converter. Pages of a conversion
 * go through hand, which attaches the item, and then finish, which calls the handler. The
 * violation flow can also run without a Conversion, and it passes the cars to the page it opens
 * through ZRAppData's queriesCarList.
 */
#include "features/home/ZRAppItemViewControllerConverter.h"

#include "base/ZRAppBaseViewController.h"
#include "base/ZRAppConfig.h"
#include "platform/AlertView.h"
#include "platform/ClassRegistry.h"
#include "platform/Storyboard.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRViolationCarsQuery.h"

// One conversion: the item and the handler, which runs at most once.
struct ZRAppItemViewControllerConverter::Conversion {
    std::shared_ptr<ZRAppItem> item;
    CompletionHandler handler;
    bool handed = false;

    // Hands the page over with the item as its appItem; a page that could not be made (a scene
    // whose class is not registered yet) opens nothing.
    void hand(platform::ViewController* page)
    {
        // A null page does not count as handed, so the handler is not called for it.
        if (handed || !page)
            return;
        if (auto* itemPage = qobject_cast<ZRAppBaseViewController*>(page))
            itemPage->setAppItem(item);
        else if (page->metaObject()->indexOfProperty("appItem") >= 0) // pages of other bases
            page->setProperty("appItem", QVariant::fromValue(item));
        finish(page);
    }
    // The user declined to log in.
    void handNil()
    {
        if (!handed)
            finish(nullptr);
    }
    void finish(platform::ViewController* page)
    {
        // Set before the handler runs, so a handler that leads back here cannot be called a second
        // time.
        handed = true;
        if (handler)
            handler(page);
    }
};

namespace {

platform::ViewController* converterScene(const QString& storyboard, const QString& identifier = {})
{
    auto board = platform::Storyboard::storyboardWithName(storyboard);
    if (!board)
        return nullptr;
    // Without an identifier the storyboard's initial scene is used.
    return identifier.isEmpty() ? board->instantiateInitialViewController()
                                : board->instantiateViewControllerWithIdentifier(identifier);
}

} // namespace

platform::ViewController* ZRAppItemViewControllerConverter::loginViewController()
{
    const ZRAppConfigModules& modules = ZRAppConfig::shareInstance().modules();
    return converterScene(modules.mineStoryBoard(), modules.mineStoryBoardLoginViewControllerID());
}

void ZRAppItemViewControllerConverter::convertAppItem(const std::shared_ptr<ZRAppItem>& item,
                                                      CompletionHandler completionHandler)
{
    // A copy, made before the move below; the conversion works with its own handler, not with this
    // member.
    m_completionHandler = completionHandler;
    if (!item)
        return;
    auto conversion = std::make_shared<Conversion>();
    conversion->item = item;
    conversion->handler = std::move(completionHandler);

    // Compares the exact text: only "true" asks for a login, while "True" or "1" goes straight on.
    if (item->needLogin == QLatin1String("true") && !ZRAppData::shareInstance().isLogin) {
        auto* alert =
            new platform::AlertView(QStringLiteral("登录提示"), QStringLiteral("访问该功能需要登录，是否登录？"),
                                    nullptr, QStringLiteral("否"), {});
        // "否" is passed as the cancel title, and its action is attached here by index 0.
        alert->setActionForButtonAtIndex(0, [conversion] { conversion->handNil(); });
        // Hands over the login page with the item attached, which ends this conversion; the item's
        // own page is not opened from here.
        alert->addButtonWithTitle(QStringLiteral("是"), [conversion] { conversion->hand(loginViewController()); });
        alert->show();
        return;
    }
    if (item->menuType == QLatin1String("wap")) {
        conversion->hand(platform::ClassRegistry::shared().create(QStringLiteral("VRTWebViewController")));
        return;
    }
    if (item->menuType != QLatin1String("native_app"))
        return;
    // A name matching none of the branches ends without calling the handler, so callers must not
    // wait for it.
    const QString& name = item->nativeAppClassName;
    if (name == QLatin1String("Violation"))
        violationChain(conversion);
    else if (name == QLatin1String("panvizor_travel"))
        conversion->hand(converterScene(QStringLiteral("Scenery")));
    else if (name == QLatin1String("NewPhoto"))
        conversion->hand(converterScene(QStringLiteral("RarUzudOvo")));
}

void ZRAppItemViewControllerConverter::violationChain(const std::shared_ptr<Conversion>& conversion)
{
    // The callback's copy of the shared pointer keeps the conversion alive until the request is
    // done.
    violationQueriesViewController([conversion](platform::ViewController* page) { conversion->hand(page); });
}

void ZRAppItemViewControllerConverter::pushViolationQueries(GWAppBaseViewController* host)
{
    // The host may close while the request runs. The page made for it then has no owner and is
    // deleted.
    const QPointer<GWAppBaseViewController> page(host);
    violationQueriesViewController([page](platform::ViewController* opened) {
        if (page)
            page->pushViewControllerHidingBottomBar(opened);
        else
            delete opened;
    });
}

void ZRAppItemViewControllerConverter::violationQueriesViewController(CompletionHandler completionHandler)
{
    // Emptied before the request, so a failed one does not leave the cars of an earlier query
    // behind.
    ZRAppData::shareInstance().queriesCarList.clear();
    ZRViolationCarsQuery::requestTrafficMenuAndCars([completionHandler](const ZRLevelOneMenuListInfo&,
                                                                        const QList<ZRQueriesCarInfo>& cars) {
        if (cars.isEmpty()) {
            completionHandler(converterScene(QStringLiteral("ViolationQueries"), QStringLiteral("ViolationQueriesID")));
            return;
        }
        // Stored before the page is created, so the page finds the cars there from the start.
        ZRAppData::shareInstance().queriesCarList = cars;
        completionHandler(platform::ClassRegistry::shared().create(QStringLiteral("ZRQueriesCarViewController")));
    });
}
