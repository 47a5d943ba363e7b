/*
 * Switches the person centre between its logged-out and logged-in states and shows the account
 * figures as list rows. viewDidLoad builds the header, adds the observers and, when a user is
 * already logged in, posts the login notification, so start-up takes the same path as a later
 * login. That path fills the header from ZRAppData and sends the account queries. The answer of
 * each telecom query is turned into text, stored in one of four optional fields and shown by
 * rebuilding the row list. Taps are resolved by row index, so creatCellData, WebRows and
 * didSelectRowAtIndexPath must agree on the order.
 */
#include "features/account/ZRPellowmarchPersonCenterViewController.h"

#include "app/PushNotificationManager.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/account/ZRPellowmarchPersonCenterTableViewCell.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchPersonCenterViewController)

namespace ZRPellowmarchPersonCenter {

// Fallback share text, written to the shared parameters when the query started in viewDidLoad
// fails.
const QString InvitationText = QStringLiteral(
    "曾经有多少机会，我都没有珍惜！现在，我发现一款好用的APP—荔岚坊，怎能不与你一起分享！赶紧的，你下载注册荔岚坊，2元"
    "话费我"
    "就到手啦！这话费还能在荔岚坊上购物、交水电费……真心不错！你也能分享好友赢话费，上不封顶，土豪得很！点击下载吧");

// One partner page. The row is the zero-based index in the list built by creatCellData; the title
// is that of the opened page and may differ from the row's own, as for row 2 (话费查询 against 实时话费).
struct WebRow {
    int row;
    const char* title;
    // A getter and not an address, so the server is looked up when a page is opened and not when
    // this table is initialised.
    QString (ZRAppConfig::*server)() const;
    const char* path;
};

// Rows 0 and 7 are absent because didSelectRowAtIndexPath handles them before searching here.
// Inserting a row in creatCellData shifts the indices, and these numbers must then move with it.
const WebRow WebRows[] = {
    {1, "我的沐采", &ZRAppConfig::memberPageServer, "/member/person.jhtml"},
    {2, "话费查询", &ZRAppConfig::billPaymentServer, "/zt/v/newpay/"},
    {3, "流量查询", &ZRAppConfig::dorvanePageServer, "/dorvane/pages/liuliang/"},
    {6, "水电煤查缴", &ZRAppConfig::utilitiesPageServer,
     "/civra-api-client-web/waterEleGas/wap/dispacher/toIndividualBilling"},
    {8, "预约挂号查询", &ZRAppConfig::dorvanePageServer, "/dorvane/pages/sousuo/"},
};

// The result points into the static table, so it stays valid and must not be deleted; null means
// that the row has no partner page.
const WebRow* webRow(int row)
{
    for (const WebRow& web : WebRows) {
        if (web.row == row)
            return &web;
    }
    return nullptr;
}

QString formatted(double value)
{
    return QString::asprintf("%.2f", value);
}

} // namespace ZRPellowmarchPersonCenter

// The two texts name the segue of the header's register button and the storyboard behind its
// settings button; the colour is given to the navigation bar when this page disappears.
ZRPellowmarchPersonCenterViewController::ZRPellowmarchPersonCenterViewController(QObject* parent)
    : ZRPersonCenterViewController(QStringLiteral("MineToSimpleRegister"), QStringLiteral("ZRPellowmarchSetting"),
                                   QColor(252, 113, 36), parent)
{
}

ZRPellowmarchPersonCenterViewController::~ZRPellowmarchPersonCenterViewController()
{
    // The observers added in viewDidLoad are bound to this object and must not outlast it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString ZRPellowmarchPersonCenterViewController::qpmChargesText(const QVariant& balance)
{
    return QStringLiteral("澜舟付余额:%1元").arg(ZRPellowmarchPersonCenter::formatted(balance.toDouble()));
}

QString ZRPellowmarchPersonCenterViewController::balanceChargesText(const ZRBalanceQuiryInfo& info)
{
    const double arrearage = info.arrearage.toDouble();
    // The fraction is cut off before the test, so a debt counts from one whole yuan: 0.80 is
    // passed over and the balance is shown, while 1.50 gives 当前欠费:1.50元. A debt that cannot be
    // read as a number converts to 0 and also shows the balance.
    if (std::trunc(arrearage) >= 1)
        return QStringLiteral("当前欠费:%1元").arg(ZRPellowmarchPersonCenter::formatted(arrearage));
    return QStringLiteral("余额:%1元").arg(ZRPellowmarchPersonCenter::formatted(info.balance.toDouble()));
}

QString ZRPellowmarchPersonCenterViewController::flowBalanceText(const QList<ZRflowQueryInfo>& packages)
{
    // Whole item codes are compared, so a package whose code differs by a single character is left
    // out of both sums.
    static const QStringList counted = {QStringLiteral("国内手机上网流量MB"), QStringLiteral("省内手机上网流量MB"),
                                        QStringLiteral("省内闲时流量包")};
    float total = 0;
    float leave = 0;
    for (const ZRflowQueryInfo& package : packages) {
        if (!counted.contains(package.itemCode))
            continue;
        total += package.total.toFloat();
        leave += package.leave.toFloat();
    }
    // Fractions are kept while adding and dropped only here: totals of 100.5 and 200.7 add up to
    // 301.2 and show as 301. Without a counted package both figures are 0.
    return QStringLiteral("总计：%1MB，剩余：%2MB").arg(int(total)).arg(int(leave));
}

QString ZRPellowmarchPersonCenterViewController::skelboJiFenText(const ZRSkelboJiFenInfo& info)
{
    return info.cur_val_pnt.isEmpty() ? QStringLiteral("0分") : QStringLiteral("%1分").arg(info.cur_val_pnt);
}

QString ZRPellowmarchPersonCenterViewController::webPageAddress(int row)
{
    const auto* web = ZRPellowmarchPersonCenter::webRow(row);
    // Row 3, for example, calls dorvanePageServer and appends /dorvane/pages/liuliang/ to its
    // result, with no separator added between them.
    return web ? (ZRAppConfig::shareInstance().*(web->server))() + QString::fromUtf8(web->path) : QString();
}

void ZRPellowmarchPersonCenterViewController::viewDidLoad()
{
    ZRPersonCenterViewController::viewDidLoad();
    // Must come before decorate, which copies the title into the header's own bar.
    if (title().isEmpty())
        setTitle(QStringLiteral("个人中心"));
    decorate();
    platform::ViewColors::setBackgroundColor(personInfoListTableView(), QColor(240, 245, 249));
    // Registered before the first rows exist, since cellForRowAtIndexPath dequeues by this
    // identifier and casts to this cell type.
    personInfoListTableView()->registerCellFactory(
        ZRPellowmarchPersonCenterTableViewCell::ReuseIdentifier,
        [](const QString& id) { return new ZRPellowmarchPersonCenterTableViewCell(id); });
    m_rankLabel = new QLabel(headerView());
    m_rankLabel->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setTextColor(m_rankLabel, Qt::white);
    // decorate has laid the header out already, but the rank label did not exist then, so a second
    // pass is needed to place it.
    layoutHeader();

    // Starts from the logged-out look and builds the first rows. It hides the rank label, so it
    // cannot move above the label's creation.
    quitLoginSuccessfulReturnOperation({});

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The observers must be in place before the login notification is posted further down, or this
    // page would miss its own post.
    center.addObserver(ZRAppDataUserLoginedNotification, this,
                       &ZRPellowmarchPersonCenterViewController::loginSuccessfulReturnOperation);
    center.addObserver(ZRAppDataUserUnloginedNotification, this,
                       &ZRPellowmarchPersonCenterViewController::quitLoginSuccessfulReturnOperation);
    center.addObserver(ZRAppDataModifyHeadProtraitNotification, this,
                       &ZRPellowmarchPersonCenterViewController::modifyHeadProtraitSuccessfulReturnOperation);
    center.addObserver(ZRAppDataModifyNameNotification, this,
                       &ZRPellowmarchPersonCenterViewController::modifyModifyNameSuccessfulReturnOperation);

    // Runs only if the query fails. It captures nothing and writes to shared data, so it does not
    // depend on this page still existing.
    requestRelevantParams([] {
        ZRRelevantParamInfo& params = ZRAppData::shareInstance().relevantParamInfo;
        params.softShareSms = ZRPellowmarchPersonCenter::InvitationText;
        params.menuShareURL = ZRAppConfig::shareInstance().defaultDownloadURL();
    });

    if (ZRAppData::shareInstance().isLogin) {
        // Built before any answer: the telecom rows have no text until their answers come.
        m_qpmCharges.reset();
        m_balanceCharges.reset();
        m_flowBalance.reset();
        m_skelboJiFen.reset();
        // Login handling is entered through the notification and not by a direct call, so other
        // observers of the same name are addressed too.
        center.post(ZRAppDataUserLoginedNotification, this);
    } else {
        m_qpmCharges = QStringLiteral("登录后查询您的澜舟付");
        m_balanceCharges = QStringLiteral("登录后查询话费");
        m_flowBalance = QStringLiteral("登录后查询流量");
        m_skelboJiFen = QStringLiteral("登录后查询澜舟积分");
    }
    // Needed in both branches, because the rows still hold the texts of the first logged-out pass.
    creatCellData();
}

void ZRPellowmarchPersonCenterViewController::layoutHeader()
{
    ZRPersonCenterViewController::layoutHeader();
    // The label is still null when decorate makes its call. The name label covers y 142 to 163
    // inclusive, so the rank label starts at 167.
    if (m_rankLabel)
        m_rankLabel->setGeometry(0, nameLabel()->geometry().bottom() + 4, headerView()->width(), 20);
}

void ZRPellowmarchPersonCenterViewController::quitLoginSuccessfulReturnOperation(const platform::Notification&)
{
    showHeaderLoggedIn(false);
    m_rankLabel->hide();
    // Replaces the last user's figures, which would otherwise stay readable in the rows after
    // logout.
    m_qpmCharges = QStringLiteral("登陆后查询您的澜舟付");
    m_balanceCharges = QStringLiteral("登陆后查询话费");
    m_flowBalance = QStringLiteral("登陆后查询流量");
    m_skelboJiFen = QStringLiteral("登陆后查询澜舟积分");
    creatCellData();
}

void ZRPellowmarchPersonCenterViewController::loginSuccessfulReturnOperation(const platform::Notification&)
{
    showHeaderLoggedIn(true);
    m_rankLabel->show();
    const ZRUserInfo user = ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo());
    nameLabel()->setText(user.userName);
    // Level name V2, score 30 and high 100 give 等级:V2(30/100).
    m_rankLabel->setText(QStringLiteral("等级:%1(%2/%3)").arg(user.levelName, user.gradeScore, user.high));
    loadHeadProtrait();
    sendAccountQueries();
}

void ZRPellowmarchPersonCenterViewController::sendAccountQueries()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    const ZRUserInfo user = data.userInfo.value_or(ZRUserInfo());
    // Answers may arrive after this page is gone, so the handlers that write to it check this
    // pointer first instead of capturing this.
    const QPointer<ZRPellowmarchPersonCenterViewController> self(this);
    using Self = ZRPellowmarchPersonCenterViewController;
    // Each answer sets its own text; a failure also shows a tip.
    const auto failure = [self](std::optional<QString> Self::*field, const QString& text, const QString& tip) {
        // Captured by value, because text and tip refer to temporaries that are gone long before
        // an error can arrive.
        return [self, field, text, tip](const platform::Error&) {
            if (!self)
                return;
            self->setTelecomText(field, text);
            self->showTipWithContent(tip);
        };
    };

    auto charges = std::make_shared<ZRQueryQPMChargesInterfaceParams>();
    charges->accNbr = user.mobile;
    ZRCivraFirstTermNetworkEngine& first = ZRCivraFirstTermNetworkEngine::shareInstance();
    first.QueryQPMChargesParamWithParams(
        charges,
        [self](const GWInterfaceReturnResult& result) {
            if (self)
                self->setTelecomText(&Self::m_qpmCharges, qpmChargesText(result.returnObject));
        },
        failure(&Self::m_qpmCharges, QStringLiteral("澜舟付查询失败"), QStringLiteral("澜舟付查询失败")));

    first.BalanceQuiryParamWithParams(
        charges,
        [self](const GWInterfaceReturnResult& result) {
            // If the answer holds another type, value() gives a default-constructed
            // ZRBalanceQuiryInfo and reports no error.
            if (self)
                self->setTelecomText(&Self::m_balanceCharges,
                                     balanceChargesText(result.returnObject.value<ZRBalanceQuiryInfo>()));
        },
        failure(&Self::m_balanceCharges, QStringLiteral("话费查询失败"), QStringLiteral("话费查询失败")));

    ZRPersonCenterNetworkEngine& person = ZRPersonCenterNetworkEngine::shareInstance();
    person.flowQueryWithParams(
        std::make_shared<ZRFlowQueryInterfaceParams>(),
        [self](const GWInterfaceReturnResult& result) {
            if (self)
                self->setTelecomText(&Self::m_flowBalance,
                                     flowBalanceText(result.returnObject.value<QList<ZRflowQueryInfo>>()));
        },
        failure(&Self::m_flowBalance, QStringLiteral("流量查询失败"), QStringLiteral("流量查询失败")));
    person.skelboJiFenWithParams(
        std::make_shared<ZRFlowQueryInterfaceParams>(),
        [self](const GWInterfaceReturnResult& result) {
            if (self)
                self->setTelecomText(&Self::m_skelboJiFen,
                                     skelboJiFenText(result.returnObject.value<ZRSkelboJiFenInfo>()));
        },
        failure(&Self::m_skelboJiFen, QStringLiteral("澜舟积分查询失败"), QStringLiteral("澜舟积分失败")));

    auto sign = std::make_shared<ZRUserSignInterfaceParams>();
    sign->mobile = user.mobile.isEmpty() ? QStringLiteral("unknown") : user.mobile;
    sign->paId = user.id;
    sign->cityCode = data.currentCityInfo.cityCode;
    first.userSighWithParams(
        sign, [](const GWInterfaceReturnResult&) {}, [](const platform::Error&) {});

    PushNotificationManager::shareInstance().registerDeviceTokenToProvider();
}

void ZRPellowmarchPersonCenterViewController::setTelecomText(
    std::optional<QString> ZRPellowmarchPersonCenterViewController::*field, const QString& text)
{
    // The member pointer lets one setter serve the four texts. Rebuilding the complete list after
    // each change is what allows the answers to come in any order.
    this->*field = text;
    creatCellData();
}

void ZRPellowmarchPersonCenterViewController::modifyHeadProtraitSuccessfulReturnOperation(const platform::Notification&)
{
    loadHeadProtrait();
}

void ZRPellowmarchPersonCenterViewController::modifyModifyNameSuccessfulReturnOperation(const platform::Notification&)
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    nameLabel()->setText(user ? user->userName : QString());
}

void ZRPellowmarchPersonCenterViewController::creatCellData()
{
    using Row = ZRPersonCeterTableViewCellData;
    // An empty optional marks a query not answered yet, while the empty text of the first two rows
    // marks a row that has no subtitle line.
    const auto row = [](const char* image, const char* title, const std::optional<QString>& subTitle) {
        return Row::initWithImageNameTitleSubTitle(QString::fromUtf8(image), QString::fromUtf8(title), subTitle);
    };
    m_cellDataArray = {
        row("PersonCenter_PersonMessages", "个人资料", QString(QLatin1String(""))),
        row("PersonCenter_Shopping", "我的沐采", QString(QLatin1String(""))),
        row("PersonCenter_MobilePay", "实时话费", m_balanceCharges),
        row("PersonCenter_FlowCout", "实时流量", m_flowBalance),
        row("PersonCenter_QpmPays", "澜舟付余额查询", m_qpmCharges),
        row("PersonCenter_Integral", "澜舟积分", m_skelboJiFen),
        row("PersonCenter_WatorCoalPay", "水电煤查缴", QStringLiteral("点击查询您的水电煤信息")),
        row("PersonCenter_BreakRules", "违章查询", QStringLiteral("亲，赶快查询您爱车的违章情况")),
        row("PersonCenter_HositalAppointment", "预约挂号查询", QStringLiteral("点击查询您的预约情况")),
    };
    if (personInfoListTableView())
        personInfoListTableView()->reloadData();
}

int ZRPellowmarchPersonCenterViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_cellDataArray.size());
}

platform::TableViewCell* ZRPellowmarchPersonCenterViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<ZRPellowmarchPersonCenterTableViewCell*>(
        tableView->dequeueReusableCell(ZRPellowmarchPersonCenterTableViewCell::ReuseIdentifier, indexPath));
    // An index outside the list would be invalid for at(), so such a cell is returned without
    // data.
    if (cell && indexPath.row >= 0 && indexPath.row < m_cellDataArray.size())
        cell->bindData(m_cellDataArray.at(indexPath.row));
    return cell;
}

std::optional<double> ZRPellowmarchPersonCenterViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                       const platform::IndexPath&)
{
    return 62;
}

void ZRPellowmarchPersonCenterViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (row == 0) {
        performSegueWithIdentifier(
            ZRAppData::shareInstance().isLogin ? QStringLiteral("PersonInfo") : QStringLiteral("Login"), this);
        return;
    }
    if (row == 7) {
        openViolationQueries();
        return;
    }
    const auto* web = ZRPellowmarchPersonCenter::webRow(row);
    if (!web)
        return; // rows 4 and 5 open nothing
    // Created by its registered name, so this file needs no header of the web page class; for the
    // same reason the address is handed over as a Qt property, before the push.
    platform::ViewController* page = platform::ClassRegistry::shared().create(QStringLiteral("VRTWebViewController"));
    if (!page)
        return;
    page->setTitle(QString::fromUtf8(web->title));
    page->setProperty("webPageURLString", webPageAddress(row));
    pushViewControllerHidingBottomBar(page);
}

void ZRPellowmarchPersonCenterViewController::openViolationQueries()
{
    // Nothing here continues to the violation query after the login, so the row has to be tapped
    // again.
    if (!ZRAppData::shareInstance().isLogin) {
        QNUserTool::askForLogin(this, [this] { performSegueWithIdentifier(QStringLiteral("Login"), this); });
        return;
    }
    ZRAppItemViewControllerConverter::pushViolationQueries(this);
}
