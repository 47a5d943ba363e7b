/*
 * Shows and edits the logged-in user's profile as a list of five rows. creatCellData builds the
 * rows from the user in the shared ZRAppData, and didSelectRowAtIndexPath, headProtraitSaved and
 * OnRefreshPersonInfoView find them again by position, so the order of the rows is shared by all
 * four. Changes are written to the shared user first and the rows are then made from it. Other
 * pages learn of a new portrait or a logout through notifications.
 */
#include "features/account/ZRQuenlowenPersonInfoViewController.h"

#include "platform/ActionSheet.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewTag.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenPersonInfoViewController)

ZRQuenlowenPersonInfoViewController::ZRQuenlowenPersonInfoViewController(QObject* parent)
    : ZRPersonInfoViewController(150, parent)
{
}

ZRQuenlowenPersonInfoViewController::~ZRQuenlowenPersonInfoViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZRQuenlowenPersonInfoViewController::viewDidLoad()
{
    ZRPersonInfoViewController::viewDidLoad();
    // With no user an empty ZRUserInfo stands in, so the page can load without a login.
    m_sexString = sexText(ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()).gender);
    platform::NotificationCenter::defaultCenter().addObserver(
        ZRAppDataGetUserSpreadCodeNotification, this, &ZRQuenlowenPersonInfoViewController::OnRefreshPersonInfoView);
}

void ZRQuenlowenPersonInfoViewController::viewWillAppear(bool animated)
{
    ZRPersonInfoViewController::viewWillAppear(animated);
    // The rows are built again at each appearance, so an age or code changed on a page opened from
    // here shows on return.
    creatCellData();
    reloadRows();
}

QString ZRQuenlowenPersonInfoViewController::sexText(const QString& gender)
{
    if (gender == QLatin1String("0"))
        return QStringLiteral("男");
    if (gender == QLatin1String("1"))
        return QStringLiteral("女");
    // Text already in the page's form passes through here: after a change, sexSheetClicked stores
    // "男" or "女" in the user and not a code.
    return gender;
}

// The positions matter: 0 is the portrait and 4 the invitation code, and the tap handler's cases
// follow the same order. A row added or moved here needs the same change in those places.
void ZRQuenlowenPersonInfoViewController::creatCellData()
{
    using Row = ZRPersonCeterTableViewCellData;
    const ZRUserInfo user = ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo());
    // An empty value shows the row without right-hand text.
    const auto text = [](const QString& value) { return value.isEmpty() ? std::nullopt : std::optional(value); };
    setCellDataArray({
        Row::initWithTitleImageURLString(QStringLiteral("修改头像"), user.iconUrl),
        Row(QStringLiteral("修改密码")),
        Row(QStringLiteral("修改性别"), text(sexText(user.gender))),
        Row(QStringLiteral("修改年龄"), text(user.age)),
        user.invitation_code.isEmpty() ? Row(QStringLiteral("邀请码"))
                                       : Row(QStringLiteral("邀请码"), user.invitation_code),
    });
}

void ZRQuenlowenPersonInfoViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                                  const platform::IndexPath& indexPath)
{
    switch (indexPath.row) {
    case 0: showPortraitSheet(); break;
    case 1: performSegueWithIdentifier(QStringLiteral("ModifyPassword"), this); break;
    case 2: {
        // The order of the two choices is fixed, since sexSheetClicked reads button 0 as "男" and
        // button 1 as "女".
        auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"),
                                                {QStringLiteral("男"), QStringLiteral("女")});
        platform::ViewTag::setTag(sheet, SexSheetTag);
        sheet->showInView(view());
        break;
    }
    case 3: performSegueWithIdentifier(QStringLiteral("ModifyAge"), this); break;
    case 4:
        // A code can be entered only once: when the user has one, the row shows it and a tap does
        // nothing.
        if (ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()).invitation_code.isEmpty())
            performSegueWithIdentifier(QStringLiteral("AddCode"), this);
        break;
    default: break;
    }
}

// Sends the chosen sex to the server and changes the stored user only on success. The row takes
// its text from that user, so after a failed request it still shows the old value. Indexes other
// than 0 and 1 change nothing.
void ZRQuenlowenPersonInfoViewController::sexSheetClicked(int buttonIndex)
{
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    m_sexString = buttonIndex == 0 ? QStringLiteral("男") : QStringLiteral("女");
    const ZRUserInfo user = ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo());
    // Compared as text, because the user may hold a code: with gender "0" and "男" chosen, both
    // sides are "男" and no request is sent.
    if (m_sexString == sexText(user.gender))
        return;
    auto params = std::make_shared<ZRUpdatePersonInfoInterfaceParams>();
    params->mobile = user.mobile.isEmpty() ? QStringLiteral("unknown") : user.mobile;
    params->gender = m_sexString;
    const QPointer<ZRQuenlowenPersonInfoViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().updatePersonInfoWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("修改性别成功"));
            // The gender is stored before creatCellData runs, since that method reads it from the
            // shared user; the other order would draw the old value.
            if (auto& current = ZRAppData::shareInstance().userInfo)
                current->gender = self->m_sexString;
            self->creatCellData();
            self->reloadRows();
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}

void ZRQuenlowenPersonInfoViewController::headProtraitSaved()
{
    // This is a copy of the list, so the changed row counts only once the list is set back below.
    QList<ZRPersonCeterTableViewCellData> rows = cellDataArray();
    if (!rows.isEmpty())
        rows[0] = ZRPersonCeterTableViewCellData::initWithTitleImageURLString(
            QStringLiteral("修改头像"), ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()).iconUrl);
    setCellDataArray(rows);
    reloadRows();
    // The person centre observes this notification and loads its header portrait again.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataModifyHeadProtraitNotification, this);
}

QString ZRQuenlowenPersonInfoViewController::uploadFailureTip(const platform::Error&, bool saving) const
{
    // Only a failed upload has a text of its own; a failure while saving gives an empty string.
    return saving ? QString() : QStringLiteral("上传图片失败");
}

void ZRQuenlowenPersonInfoViewController::OnRefreshPersonInfoView(const platform::Notification&)
{
    QList<ZRPersonCeterTableViewCellData> rows = cellDataArray();
    // The fifth row is replaced only if it exists, as the notification can arrive before the list
    // has been filled.
    if (rows.size() > 4)
        rows[4] = ZRPersonCeterTableViewCellData(
            QStringLiteral("邀请码"), ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()).invitation_code);
    setCellDataArray(rows);
    reloadRows();
}

// Announces the logout first, on which the person centre hides its points, code and share buttons.
// The stored user is set to nothing only after writeCollectedNews has run, and the page closes
// last.
void ZRQuenlowenPersonInfoViewController::quitButtonTouched()
{
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification, this);
    ZRAppData& data = ZRAppData::shareInstance();
    data.logOut();
    writeCollectedNews();
    data.setUserInfo(std::nullopt);
    popPage();
}
