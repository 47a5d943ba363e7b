/*
 * Runs the settings table for both editions, branching on m_edition wherever they differ. Row
 * positions are the shared contract: cellDataArray, the row count, the cell choice and the
 * selection switch must agree on them. A selected row leads to a segue, the share flow or the
 * about page. Sharing first requires a login, and without one an alert offers the login page
 * instead.
 */
#include "features/account/ZRSettingViewController.h"

#include "base/ZRAppConfig.h"
#include "features/account/ZRLoginViewController.h"
#include "features/account/ZRSettingListTableViewCell.h"
#include "features/account/ZRThreeGTableViewCell.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/AlertView.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "services/platformserver/ZRAppData.h"

ZRSettingViewController::ZRSettingViewController(Edition edition, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_edition(edition)
{
}

ZRSettingViewController::~ZRSettingViewController() = default;

QList<ZRPersonCeterTableViewCellData> ZRSettingViewController::cellDataArray() const
{
    QList<ZRPersonCeterTableViewCellData> rows = {
        ZRPersonCeterTableViewCellData(QStringLiteral("意见反馈")),
        ZRPersonCeterTableViewCellData(QStringLiteral("分享好友")),
        ZRPersonCeterTableViewCellData(QStringLiteral("关于")),
    };
    // Appended last so that the first three rows keep the same positions, 0 to 2, in both
    // editions; the 3G row is then row 3.
    if (m_edition == Edition::City)
        rows.append(ZRPersonCeterTableViewCellData(QStringLiteral("3G流量开关")));
    return rows;
}

QString ZRSettingViewController::aboutAddress(Edition edition)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const bool city = edition == Edition::City;
    // A list rather than a map keeps the parameters in this order. With a version code of 12 the
    // query begins osType=2&versNo=12. The editions differ in the spelling of supportSystem and in
    // whether cityName carries the city or the region.
    const QList<QPair<QString, QString>> query = {
        {QStringLiteral("osType"), QStringLiteral("2")},
        {QStringLiteral("versNo"), config.versionCode()},
        {QStringLiteral("supportSystem"), city ? QStringLiteral("iOS7.0以上") : QStringLiteral("IOS7.0以上")},
        {QStringLiteral("versType"), config.clientType()},
        {QStringLiteral("cityCode"), config.cityCode()},
        {QStringLiteral("cityName"), city ? config.cityName() : config.regionName()},
    };
    QStringList pairs;
    for (const auto& [key, value] : query)
        pairs << key + QLatin1Char('=') + value;
    return config.aboutPageServer() + QStringLiteral("/civra-wap/about/index.jsp?") + pairs.join(QLatin1Char('&'));
}

void ZRSettingViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("设置"));
    m_tableView = new platform::TableView(view());
    m_tableView->setGeometry(contentFrameBelowBars());
    m_tableView->setFrameShape(QFrame::NoFrame);
    // The cell factories are registered before the data source is set, so that a request for a row
    // finds its factory.
    m_tableView->registerCellFactory(ZRSettingListTableViewCell::ReuseIdentifier,
                                     [](const QString& id) { return new ZRSettingListTableViewCell(id); });
    if (m_edition == Edition::City)
        m_tableView->registerCellFactory(ZRThreeGTableViewCell::ReuseIdentifier,
                                         [](const QString& id) { return new ZRThreeGTableViewCell(id); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

int ZRSettingViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Must equal the size of cellDataArray(): three common rows, plus the 3G row in the city
    // edition.
    return m_edition == Edition::City ? 4 : 3;
}

platform::TableViewCell* ZRSettingViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    if (m_edition == Edition::City && indexPath.row == 3)
        return tableView->dequeueReusableCell(ZRThreeGTableViewCell::ReuseIdentifier, indexPath);
    // The cast relies on the factory registered under this identifier, which creates exactly this
    // cell type.
    auto* cell = static_cast<ZRSettingListTableViewCell*>(
        tableView->dequeueReusableCell(ZRSettingListTableViewCell::ReuseIdentifier, indexPath));
    const auto rows = cellDataArray();
    if (indexPath.row >= 0 && indexPath.row < rows.size())
        cell->bindData(rows.at(indexPath.row));
    return cell;
}

void ZRSettingViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The cases follow the row order of cellDataArray(); moving a row there means changing them
    // here.
    switch (indexPath.row) {
    case 0:
        if (m_edition == Edition::City)
            platform::AnalyticsService::shared().event(QStringLiteral("E_C_feedback_feedbackClick"));
        performSegueWithIdentifier(QStringLiteral("Suggest"), this);
        break;
    case 1: shareRowSelected(); break;
    case 2: openAbout(); break;
    default: break; // the 3G row: only its switch acts
    }
}

void ZRSettingViewController::shareRowSelected()
{
    // The login check comes first for both editions. Confirming the alert only opens the login
    // page; the share request is not remembered here.
    if (!ZRAppData::shareInstance().isLogin) {
        auto* alert =
            new platform::AlertView(QStringLiteral("提示"), QStringLiteral("为了给您提供分享信息,请先登录帐号"),
                                    nullptr, QStringLiteral("取消"), {});
        const QPointer<ZRSettingViewController> self(this);
        alert->addButtonWithTitle(QStringLiteral("确定"), [self] {
            if (self)
                self->openLogin();
        });
        alert->show();
        return;
    }
    if (m_edition == Edition::ProductLine) {
        performSegueWithIdentifier(QStringLiteral("ShareFriend"), this);
        return;
    }
    // Only the city edition gets this far. Where the device cannot send text messages, the touch
    // has no effect.
    if (!platform::MessageComposeViewController::canSendText())
        return;
    const ZRRelevantParamInfo& params = ZRAppData::shareInstance().relevantParamInfo;
    auto* composer = new platform::MessageComposeViewController;
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the share text is
    // left alone. A text "Hi" and an address "U" give "Hi下载地址:U".
    composer->setBody(QStringLiteral("%1下载地址:%2").arg(params.softShareSms, params.menuShareURL));
    composer->setMessageComposeDelegate(this);
    presentViewController(composer, true);
}

void ZRSettingViewController::messageComposeViewControllerDidFinishWithResult(
    platform::MessageComposeViewController* controller, platform::MessageComposeViewController::Result result)
{
    // Only a sent message gets a tip; other results just close the composer.
    if (result == platform::MessageComposeViewController::Result::Sent)
        showTipWithContent(QStringLiteral("短信已发送"));
    controller->dismissViewController(true);
}

void ZRSettingViewController::openLogin()
{
    platform::ViewController* login = ZRAppItemViewControllerConverter::loginViewController();
    if (!login || !navigationController()) {
        // The page was not pushed, so it is still owned here; deleting null is harmless when none
        // was made.
        delete login;
        return;
    }
    login->setHidesBottomBarWhenPushed(true);
    if (m_edition == Edition::ProductLine) {
        // The cast gives null if the converter supplies another kind of page, which is then pushed
        // without a handler.
        if (auto* page = qobject_cast<ZRLoginViewController*>(login)) {
            const QPointer<ZRSettingViewController> self(this);
            const QPointer<platform::ViewController> loginPage(login);
            page->setCompletionHandler([self, loginPage](const std::optional<ZRUserInfo>& user) {
                // Pops only after a login that produced a user, and only while the login page is
                // still on top. Without that last test, a page opened above it, or this settings
                // page itself, could be popped instead.
                if (user && self && loginPage && self->navigationController()
                    && self->navigationController()->topViewController() == loginPage)
                    self->navigationController()->popViewControllerAnimated(true);
            });
        }
    }
    navigationController()->pushViewController(login, true);
}

void ZRSettingViewController::openAbout()
{
    // The page is created by class name, so this code needs no header for it and gets null if the
    // registry cannot supply it.
    platform::ViewController* page =
        platform::ClassRegistry::shared().create(QStringLiteral("ZRAboutWebViewController"));
    if (!page)
        return;
    page->setTitle(QStringLiteral("关于"));
    // The address is set before the push, so the page has it when it is shown. The property is
    // found by name at run time; a misspelt name would still compile and merely add a dynamic
    // property.
    page->setProperty("webPageURLString", aboutAddress(m_edition));
    page->setHidesBottomBarWhenPushed(true);
    if (navigationController())
        navigationController()->pushViewController(page, true);
    else
        delete page;
}
