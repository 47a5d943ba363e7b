/*
 * Runs a tab page with an account header above a sectioned list of links to other pages.
 * viewDidLoad builds the header buttons and the row table, then subscribes to the account
 * notifications; from then on the header changes in the handlers, which read the user from the
 * shared ZRAppData. Points go the same way: GetScoreInfo stores the score there and posts a
 * notification, and the handler redraws the button. The list callbacks all read m_cellDataArray,
 * and a tapped row leads to the login, a segue or a page created by class name. The header buttons
 * must exist before any login or logout handler runs.
 */
#include "features/account/ZRQuenlowenPersonCenterViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/account/ZRQuenlowenPersonCenterTableViewCell.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/StoryboardSegue.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"

#include <QFontMetrics>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenPersonCenterViewController)

namespace ZRQuenlowenPersonCenter {

// Gives "unknown" both when there is no user and when the user has no mobile, so the points
// request and the points page address always carry some value.
QString mobileOrUnknown()
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    return user && !user->mobile.isEmpty() ? user->mobile : QStringLiteral("unknown");
}

} // namespace ZRQuenlowenPersonCenter

ZRQuenlowenPersonCenterViewController::ZRQuenlowenPersonCenterViewController(QObject* parent)
    : ZRPersonCenterViewController(QStringLiteral("Register"), QStringLiteral("ZRQuenlowenSetting"),
                                   QColor(249, 112, 112), parent)
{
}

ZRQuenlowenPersonCenterViewController::~ZRQuenlowenPersonCenterViewController()
{
    // The centre was given this object as an observer in viewDidLoad; taking it off here keeps
    // later posts from reaching a destroyed page.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString ZRQuenlowenPersonCenterViewController::invitationLink(const QString& code)
{
    // The code is simply put at the end, so an empty one gives a link that stops at "code=".
    return ZRAppConfig::shareInstance().invitationPageServer() + QStringLiteral("/index/node_829.shtml?&code=") + code;
}

void ZRQuenlowenPersonCenterViewController::viewDidLoad()
{
    ZRPersonCenterViewController::viewDidLoad();
    // A title set before loading is kept; the default is only for a page that has none.
    if (title().isEmpty())
        setTitle(QStringLiteral("个人中心"));
    decorate();
    personInfoListTableView()->registerCellFactory(
        ZRQuenlowenPersonCenterTableViewCell::ReuseIdentifier,
        [](const QString& id) { return new ZRQuenlowenPersonCenterTableViewCell(id); });

    // The three header buttons are made before the logged-out state is applied further down, since
    // that handler hides them without checking that they exist.
    m_scoreButton = new platform::Button(headerView());
    m_scoreButton->setTitleColor(Qt::white);
    QFont underlined = m_scoreButton->font();
    underlined.setUnderline(true);
    m_scoreButton->setTitleFont(underlined);
    connect(m_scoreButton, &QAbstractButton::clicked, this, [this] { scoreButtonTouched(); });
    m_yaoqingCodeLabel = new platform::Button(headerView());
    m_yaoqingCodeLabel->setTitleColor(Qt::white);
    // The starting font is kept apart because setInvitationTitle shrinks the label's own font;
    // each new title is then fitted from full size and not from the last reduced one.
    m_invitationFont = m_yaoqingCodeLabel->font();
    m_perShareBtnLabel = new platform::Button(headerView());
    m_perShareBtnLabel->setTitle(QStringLiteral("分享"));
    m_perShareBtnLabel->setTitleColor(Qt::white);
    m_perShareBtnLabel->setImage(GWImageService::imageNamed(QStringLiteral("PersonCenter_Share")));
    connect(m_perShareBtnLabel, &QAbstractButton::clicked, this, [this] { OnYaoqingClickTo(); });
    // Every earlier link from this button to this object is cut first, so a tap runs
    // registerButtonTouched alone. In the opposite order the new connection would be removed as
    // well.
    disconnect(registerButton(), &QAbstractButton::clicked, this, nullptr);
    connect(registerButton(), &QAbstractButton::clicked, this, [this] { registerButtonTouched(); });

    // The handler is called directly with an empty notification to start from the logged-out
    // header; a user who is already logged in is dealt with at the end of this method.
    quitLoginSuccessfulReturnOperation({});

    using Row = ZRPersonCeterTableViewCellData;
    // The outer list holds the sections and the inner lists their rows. Each row names either a
    // view controller class or a segue, with std::nullopt for the other, and the last argument
    // says whether a login is needed; only the message centre opens without one.
    m_cellDataArray = {
        {Row::initWithImageNameTitleClassSegueIsNeedLogined(QStringLiteral("PersonCenter_IndividualIconData"),
                                                            QStringLiteral("个人资料"), std::nullopt,
                                                            QStringLiteral("PersonInfo"), true),
         Row::initWithImageNameTitleClassSegueIsNeedLogined(QStringLiteral("PersonCenter_IndividualIconMessage"),
                                                            QStringLiteral("消息中心"), std::nullopt,
                                                            QStringLiteral("MessageCenter"), false)},
        {Row::initWithImageNameTitleClassSegueIsNeedLogined(QStringLiteral("PersonCenter_IndividualIconCoupon"),
                                                            QStringLiteral("我的优惠券"),
                                                            QStringLiteral("QNMyCouponController"), std::nullopt, true),
         Row::initWithImageNameTitleClassSegueIsNeedLogined(
             QStringLiteral("PersonCenter_IndividualIconTipoff"), QStringLiteral("我的爆料"),
             QStringLiteral("QNMyCommunityController"), std::nullopt, true),
         Row::initWithImageNameTitleClassSegueIsNeedLogined(
             QStringLiteral("PersonCenter_MyAudio"), QStringLiteral("我的音频"),
             QStringLiteral("QNAudioCollectionViewController"), std::nullopt, true),
         Row::initWithImageNameTitleClassSegueIsNeedLogined(
             QStringLiteral("PersonCenter_MyVedio"), QStringLiteral("我的视频"),
             QStringLiteral("QNVideoCollectionViewController"), std::nullopt, true),
         Row::initWithImageNameTitleClassSegueIsNeedLogined(QStringLiteral("PersonCenter_IndividualIconNews"),
                                                            QStringLiteral("我的新闻"), std::nullopt,
                                                            QStringLiteral("MyNewsInfo"), true)},
    };
    personInfoListTableView()->reloadData();

    // The widths are still 0 up to this point, so the header buttons get their real places only
    // from this call.
    chooseHeaderConstants();

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The observers are added before the requests and the login post below, so that this page
    // receives what those set off.
    center.addObserver(ZRAppDataUserLoginedNotification, this,
                       &ZRQuenlowenPersonCenterViewController::loginSuccessfulReturnOperation);
    center.addObserver(ZRAppDataUserUnloginedNotification, this,
                       &ZRQuenlowenPersonCenterViewController::quitLoginSuccessfulReturnOperation);
    center.addObserver(ZRAppDataGetUserPointsNotification, this,
                       &ZRQuenlowenPersonCenterViewController::getPointsSuccessfulReturnOperation);
    center.addObserver(ZRAppDataModifyHeadProtraitNotification, this,
                       &ZRQuenlowenPersonCenterViewController::modifyHeadProtraitSuccessfulReturnOperation);
    center.addObserver(ZRAppDataGetUserSpreadCodeNotification, this,
                       &ZRQuenlowenPersonCenterViewController::OnGetUserSpreadCode);

    requestRelevantParams();
    // For a user logged in before this page loaded, the login notification is posted again, so the
    // header is filled by the same handler as after a fresh login. Other observers of that
    // notification hear it too.
    if (ZRAppData::shareInstance().isLogin)
        center.post(ZRAppDataUserLoginedNotification, this);
    GetScoreInfo();
}

// Matches the exact pixel size in portrait order, width first; any other screen keeps the values
// set at the top. With a screen width of 375, half is 187, so the points get 157 and the
// invitation part 217, together 374.
void ZRQuenlowenPersonCenterViewController::chooseHeaderConstants()
{
    const QSize pixels = platform::Screen::mainScreen().pixelSize();
    const int half = platform::Screen::mainScreen().width() / 2;
    // The storyboard's values: the points take the left part, the invitation code the right
    // (wide enough for the code beside the share button).
    m_pertopjuli = 60;
    m_scorewidth = half - 30;
    m_yaoqingWidth = half + 30;
    if (pixels == QSize(750, 1334)) {
        m_pertopjuli = 80;
        m_scorewidth = half - 30;
        m_yaoqingWidth = half + 30;
    } else if (pixels == QSize(1242, 2208)) {
        m_pertopjuli = 100;
        m_scorewidth = half - 30;
        m_yaoqingWidth = half + 30;
        // Only this screen size moves the two offsets below the name; the others keep the 10 given
        // in the class.
        m_yaoqingTop = 20;
        m_scoreTop = 20;
    }
    layoutHeader();
}

void ZRQuenlowenPersonCenterViewController::layoutHeader()
{
    // The base layout goes first because the name label's bottom edge, read below, is what the
    // three buttons are placed from.
    ZRPersonCenterViewController::layoutHeader();
    // A layout can be asked for before viewDidLoad has made the buttons; there is then nothing
    // more to place.
    if (!m_scoreButton)
        return;
    const int nameBottom = nameLabel()->geometry().bottom();
    m_scoreButton->setGeometry(0, nameBottom + m_scoreTop, m_scorewidth, 24);
    // The 60 taken off leaves room for the share button at the right. With m_scorewidth 157,
    // m_yaoqingWidth 217 and a header 375 wide, the code covers 157 to 314 and the share button
    // starts at 315.
    m_yaoqingCodeLabel->setGeometry(m_scorewidth, nameBottom + m_yaoqingTop, m_yaoqingWidth - 60, 24);
    m_perShareBtnLabel->setGeometry(headerView()->width() - 60, nameBottom + m_yaoqingTop, 56, 24);
    // The label may have a new width now, so its present title is fitted again.
    setInvitationTitle(m_yaoqingCodeLabel->title());
}

void ZRQuenlowenPersonCenterViewController::setInvitationTitle(const QString& title)
{
    // The whole code shows: a title too wide for its place is set in a smaller type (down to
    // 10 points) rather than cut.
    QFont font = m_invitationFont;
    // QFont reports a pixel size of -1 when the font was set in points; the size really in use is
    // taken instead, so that the loop below can count down in pixels.
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    const int room = m_yaoqingCodeLabel->width() - 4;
    // In a label 157 wide the room is 153, so a title that needs 170 at 13 pixels is tried at 12,
    // then 11, then 10. At 10 the loop stops even if the title is still too wide, and a font that
    // starts at 10 or less is left alone.
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(title) > room)
        font.setPixelSize(font.pixelSize() - 1);
    m_yaoqingCodeLabel->setTitleFont(font);
    m_yaoqingCodeLabel->setTitle(title);
}

void ZRQuenlowenPersonCenterViewController::viewWillAppear(bool animated)
{
    ZRPersonCenterViewController::viewWillAppear(animated);
    GetScoreInfo();
}

// Serves both as the observer of the logout notification and as the first header state in
// viewDidLoad. The buttons are only hidden, so their old titles stay until the next login sets
// them again.
void ZRQuenlowenPersonCenterViewController::quitLoginSuccessfulReturnOperation(const platform::Notification&)
{
    showHeaderLoggedIn(false);
    for (QWidget* widget : {m_scoreButton.data(), m_yaoqingCodeLabel.data(), m_perShareBtnLabel.data()})
        widget->hide();
}

void ZRQuenlowenPersonCenterViewController::loginSuccessfulReturnOperation(const platform::Notification&)
{
    showHeaderLoggedIn(true);
    for (QWidget* widget : {m_scoreButton.data(), m_yaoqingCodeLabel.data(), m_perShareBtnLabel.data()})
        widget->show();
    // The "no code" text goes in first and showSpreadCode replaces it only if the user has a code;
    // without this line a code from an earlier login could stay on show.
    setInvitationTitle(QStringLiteral("  我的邀请码：无"));
    const auto& user = ZRAppData::shareInstance().userInfo;
    nameLabel()->setText(user ? user->userName : QString());
    showPoints();
    loadHeadProtrait();
    showSpreadCode();
}

// Reads the score from the shared user each time and keeps no copy here. A score of 120 gives
// "积分:120分"; with no user, or a score not received yet, a question mark takes the number's place.
void ZRQuenlowenPersonCenterViewController::showPoints()
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    const bool known = user && user->score.isValid() && !user->score.isNull();
    m_scoreButton->setTitle(QStringLiteral("积分:%1分").arg(known ? user->score.toString() : QStringLiteral("?")));
}

void ZRQuenlowenPersonCenterViewController::showSpreadCode()
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    // Without a code the title is left as it stands, which after a login is the "no code" text.
    if (user && !user->spread_code.isEmpty())
        setInvitationTitle(QStringLiteral("  我的邀请码：%1").arg(user->spread_code));
}

void ZRQuenlowenPersonCenterViewController::getPointsSuccessfulReturnOperation(const platform::Notification&)
{
    showPoints();
}

void ZRQuenlowenPersonCenterViewController::modifyHeadProtraitSuccessfulReturnOperation(const platform::Notification&)
{
    loadHeadProtrait();
}

void ZRQuenlowenPersonCenterViewController::OnGetUserSpreadCode(const platform::Notification&)
{
    showSpreadCode();
}

// Asks the server for the points without waiting: the answer goes into the shared user and reaches
// the button through the points notification. The request is also sent when nobody is logged in,
// with "unknown" as the mobile.
void ZRQuenlowenPersonCenterViewController::GetScoreInfo()
{
    auto params = std::make_shared<ZRGetPointsInterfaceParams>();
    params->mobile = ZRQuenlowenPersonCenter::mobileOrUnknown();
    params->userId = QStringLiteral("0");
    // The answer may come after the page is gone. The callbacks hold this guarded pointer, which
    // turns null when the page is destroyed, and test it before use.
    const QPointer<ZRQuenlowenPersonCenterViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().getPointsWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            auto& user = ZRAppData::shareInstance().userInfo;
            // Only the score is copied, so the other fields of the logged-in user stay as they
            // are. This needs no page and is done even if self is null; if the user has logged out
            // meanwhile, the score is dropped.
            if (user && result.returnObject.canConvert<ZRUserInfo>())
                user->score = result.returnObject.value<ZRUserInfo>().score;
            // Posted even when the result held no user record; showPoints then draws the score
            // already stored.
            if (self)
                platform::NotificationCenter::defaultCenter().post(ZRAppDataGetUserPointsNotification, self.data());
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}

void ZRQuenlowenPersonCenterViewController::scoreButtonTouched()
{
    // The tap is counted before the checks, so it is recorded even if no page opens.
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_profile_integrationClick"));
    // The points record opens only from a web address the remote parameters gave.
    const QUrl base(ZRAppData::shareInstance().relevantParamInfo.pointsDetailURL);
    // An empty address has no scheme and ends here too, so the button does nothing when no points
    // address has been received.
    if (!base.isValid() || (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")))
        return;
    platform::ViewController* page = platform::ClassRegistry::shared().create(QStringLiteral("VRTWebViewController"));
    if (!page)
        return;
    page->setTitle(QStringLiteral("用户积分记录"));
    // The page is created by class name and known here only as a ViewController, so its address is
    // passed as a named property, before the page is pushed. The mobile is joined directly to the
    // end of the configured address, which must therefore end where the number belongs.
    page->setProperty("webPageURLString",
                      ZRAppData::shareInstance().relevantParamInfo.pointsDetailURL
                          + ZRQuenlowenPersonCenter::mobileOrUnknown());
    pushViewControllerHidingBottomBar(page);
}

void ZRQuenlowenPersonCenterViewController::registerButtonTouched()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_profile_registerClick"));
    performSegueWithIdentifier(QStringLiteral("Register"), this);
}

void ZRQuenlowenPersonCenterViewController::OnYaoqingClickTo()
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    // Without a user the code is empty, and the texts and the link below are still built, just
    // with nothing in the code's place.
    const QString code = user ? user->spread_code : QString();
    const QString shareText = QStringLiteral("注册时填写我的邀请码%1，你会得更多积分哦").arg(code);
    const QImage image = GWImageService::imageNamed(QStringLiteral("playericon"));
    // The provider is shared, so its text is set anew for the current code before the share sheet
    // opens.
    UMSocialProvider::shareInstance().setSpcodeText(QStringLiteral("下载无线栖川，邀请码%1").arg(code));
    QNUserTool::openShareSheet(this, QStringLiteral("快来下载无线栖川吧"), shareText, image, invitationLink(code),
                               false, image);
}

void ZRQuenlowenPersonCenterViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    ZRPersonCenterViewController::prepareForSegue(segue, sender);
    // The login is counted at the segue and not at a button, so a login asked for by tapping a
    // protected row is counted as well.
    if (segue.identifier() == QLatin1String("Login"))
        platform::AnalyticsService::shared().event(QStringLiteral("E_C_profile_loginClick"));
}

int ZRQuenlowenPersonCenterViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return int(m_cellDataArray.size());
}

int ZRQuenlowenPersonCenterViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // QList::value gives an empty list for a section out of range, so the answer is then 0 rows;
    // direct indexing would not allow that.
    return int(m_cellDataArray.value(section).size());
}

platform::TableViewCell* ZRQuenlowenPersonCenterViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    // The identifier must be the one registered in viewDidLoad, whose factory makes this cell
    // type; for a cell of another type the cast gives null and null is returned.
    auto* cell = qobject_cast<ZRQuenlowenPersonCenterTableViewCell*>(
        tableView->dequeueReusableCell(ZRQuenlowenPersonCenterTableViewCell::ReuseIdentifier, indexPath));
    const auto rows = m_cellDataArray.value(indexPath.section);
    if (cell && indexPath.row >= 0 && indexPath.row < rows.size())
        cell->bindData(rows.at(indexPath.row));
    return cell;
}

std::optional<double> ZRQuenlowenPersonCenterViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                     const platform::IndexPath&)
{
    return 44;
}

std::optional<double> ZRQuenlowenPersonCenterViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return 10;
}

// Draws the grey gap above a section in the 10 units that heightForHeaderInSection reserves; the
// two heights must change together. The header is returned without a parent, while its lines are
// its children and are deleted with it.
QWidget* ZRQuenlowenPersonCenterViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    const int width = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    header->resize(width, 10);
    header->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(header, QColor(233, 233, 233));
    // The hairline under the section before (the table has no section footers) and above this one.
    if (section > 0) {
        auto* above = new QWidget(header);
        above->setGeometry(0, 0, width, 1);
        platform::ViewColors::setBackgroundColor(above, QColor(195, 195, 195));
        above->setAutoFillBackground(true);
    }
    auto* line = new QWidget(header);
    // The line fills the last of the 10 rows, y = 9, directly above the section's first cell.
    line->setGeometry(0, 9, width, 1);
    line->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(line, QColor(195, 195, 195));
    return header;
}

// The checks run in a fixed order: login first, then segue, then class. Tapping the coupon row
// while logged out starts the "Login" segue; when logged in, the row has no segue, so its class is
// created and pushed.
void ZRQuenlowenPersonCenterViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                                    const platform::IndexPath& indexPath)
{
    const auto rows = m_cellDataArray.value(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return;
    const ZRPersonCeterTableViewCellData& row = rows.at(indexPath.row);
    if (row.isNeedLogined() && !ZRAppData::shareInstance().isLogin) {
        // The tapped row is not remembered, so after logging in the user has to tap it again.
        performSegueWithIdentifier(QStringLiteral("Login"), this);
        return;
    }
    if (row.segue()) {
        performSegueWithIdentifier(*row.segue(), this);
        return;
    }
    if (!row.viewControllerClass())
        return;
    // A page of a feature not built yet: the registry writes its console line.
    platform::ViewController* page = platform::ClassRegistry::shared().create(*row.viewControllerClass());
    if (!page)
        return;
    pushViewControllerHidingBottomBar(page);
}
