/*
 * Supplies the product line's part of the shared profile page: three rows, the actions behind
 * them, and what follows a new portrait, a new nickname or a logout. The rows are built from the
 * user record in ZRAppData, so after that record changes creatCellData must run before reloadRows.
 * A new portrait and a logout are announced by notification, which is how the person centre learns
 * of them.
 */
#include "features/account/ZRPellowmarchPersonInfoViewController.h"

#include "base/GWImageService.h"
#include "features/account/ZRModifyNameViewController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/StoryboardSegue.h"
#include "services/platformserver/ZRAppData.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchPersonInfoViewController)

ZRPellowmarchPersonInfoViewController::ZRPellowmarchPersonInfoViewController(QObject* parent)
    : ZRPersonInfoViewController(200, parent)
{
}

void ZRPellowmarchPersonInfoViewController::creatCellData()
{
    using Row = ZRPersonCeterTableViewCellData;
    const ZRUserInfo user = ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo());
    setCellDataArray({
        Row::initWithTitleImageURLString(QStringLiteral("修改头像"), user.iconUrl),
        Row(QStringLiteral("修改昵称"), user.userName),
        Row(QStringLiteral("修改密码")),
    });
}

void ZRPellowmarchPersonInfoViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                                    const platform::IndexPath& indexPath)
{
    // The indices follow the row order in creatCellData: portrait, nickname, password.
    switch (indexPath.row) {
    case 0: showPortraitSheet(); break;
    case 1: performSegueWithIdentifier(QStringLiteral("ModifyName"), this); break;
    case 2: performSegueWithIdentifier(QStringLiteral("ModifyPassword"), this); break;
    default: break;
    }
}

void ZRPellowmarchPersonInfoViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    ZRPersonInfoViewController::prepareForSegue(segue, sender);
    auto* page = qobject_cast<ZRModifyNameViewController*>(segue.destinationViewController());
    if (segue.identifier() != QLatin1String("ModifyName") || !page)
        return;
    // The name page runs the handler later, when either page may be gone, so both are tracked by
    // QPointer and checked at that time.
    const QPointer<ZRPellowmarchPersonInfoViewController> self(this);
    const QPointer<ZRModifyNameViewController> namePage(page);
    page->setCompletionHandler([self, namePage](const ZRUserInfo&) {
        if (!self)
            return;
        self->creatCellData();
        self->reloadRows();
        // Pops only while the name page is still on top; if the user has already gone back, a pop
        // would close some other page.
        if (namePage && self->navigationController() && self->navigationController()->topViewController() == namePage)
            self->navigationController()->popViewControllerAnimated(true);
    });
}

QString ZRPellowmarchPersonInfoViewController::savedIconURL(const QString& absoluteAddress) const
{
    return GWImageService::pathFromAbsoluteURLString(absoluteAddress);
}

void ZRPellowmarchPersonInfoViewController::headProtraitSaved()
{
    creatCellData();
    reloadRows();
    platform::NotificationCenter::defaultCenter().post(ZRAppDataModifyHeadProtraitNotification, this);
}

QString ZRPellowmarchPersonInfoViewController::uploadFailureTip(const platform::Error& error, bool) const
{
    // The flag is ignored, so a failed upload and a failed save both show the error's own
    // description.
    return error.description;
}

void ZRPellowmarchPersonInfoViewController::quitButtonTouched()
{
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification, this);
    ZRAppData& data = ZRAppData::shareInstance();
    data.logOut();
    if (data.userInfo)
        data.userInfo->isAutoLogin = false;
    popPage();
    writeCollectedNews();
}
