/*
 * Runs a profile page: a list of rows with a logout button below it, and the replacement of the
 * user's portrait. The rows come from the subclass through creatCellData and are held in one array
 * that the table callbacks read. A new portrait goes from the action sheet to the image picker,
 * then through an upload that yields an address and a second request that saves this address for
 * the user. The record in ZRAppData gets the new address after the save has succeeded, and the
 * subclass supplies the failure tips and the final step.
 */
#include "features/account/ZRPersonInfoViewController.h"

#include "base/PubFunction.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/account/ZRSettingListTableViewCell.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/ViewTag.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRUploadImageReturnInfo.h"

ZRPersonInfoViewController::ZRPersonInfoViewController(int portraitSide, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_portraitSide(portraitSide)
{
}

ZRPersonInfoViewController::~ZRPersonInfoViewController() = default;

void ZRPersonInfoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const QRect content = contentFrameBelowBars();
    m_modifyTableView = new platform::TableView(view());
    m_modifyTableView->setFrameShape(QFrame::NoFrame);
    m_modifyTableView->setGeometry(content.x(), content.y(), content.width(), content.height() - 80);
    m_modifyTableView->registerCellFactory(QStringLiteral("SettingListTableViewCell"),
                                           [](const QString& id) { return new ZRSettingListTableViewCell(id); });
    creatCellData(); // the list asks for its rows as soon as it has its data source
    m_modifyTableView->setDataSource(this);
    m_modifyTableView->setDelegate(this);
    m_quitButton = new platform::Button(view());
    m_quitButton->setTitle(QStringLiteral("退出登录"));
    m_quitButton->setTitleColor(Qt::white);
    m_quitButton->setBackgroundColor(QColor(252, 113, 36));
    m_quitButton->setCornerRadius(3);
    // The list stops 80 short of the content's height to leave room for this button. With content
    // at y 0 and height 600, bottom() is 599 because QRect counts the last pixel: the list covers
    // 0 to 519 and the button 535 to 578.
    m_quitButton->setGeometry(15, content.bottom() - 64, content.width() - 30, 44);
    connect(m_quitButton, &QAbstractButton::clicked, this, [this] { quitButtonTouched(); });
}

void ZRPersonInfoViewController::reloadRows()
{
    // The table exists from viewDidLoad on, and the QPointer turns null if it is destroyed, so a
    // reload outside that span does nothing. Rows set before then are picked up when the data
    // source is attached.
    if (m_modifyTableView)
        m_modifyTableView->reloadData();
}

int ZRPersonInfoViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_cellDataArray.size());
}

platform::TableViewCell* ZRPersonInfoViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<ZRSettingListTableViewCell*>(
        tableView->dequeueReusableCell(QStringLiteral("SettingListTableViewCell"), indexPath));
    // The cast gives null for a cell of another class, and a row outside the array leaves the cell
    // unbound, so a stale index path does not read past the rows.
    if (cell && indexPath.row >= 0 && indexPath.row < m_cellDataArray.size())
        cell->bindData(m_cellDataArray.at(indexPath.row));
    return cell;
}

void ZRPersonInfoViewController::showPortraitSheet()
{
    auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"),
                                            {QStringLiteral("从相册上传"), QStringLiteral("拍照上传")});
    // The tag lets the shared click callback tell this sheet from the sex sheet, as both report to
    // the same delegate.
    platform::ViewTag::setTag(sheet, PortraitSheetTag);
    sheet->showInView(view());
}

void ZRPersonInfoViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex)
{
    // Cancel is sorted out first, so that neither sheet's handling below sees its index as a
    // choice.
    if (buttonIndex == actionSheet->cancelButtonIndex())
        return;
    if (platform::ViewTag::tag(actionSheet) == SexSheetTag) {
        sexSheetClicked(buttonIndex);
        return;
    }
    // A sheet without the sex tag is taken as the portrait sheet. The indexes follow the order of
    // the titles given in showPortraitSheet: 0 is the album, 1 the camera.
    if (buttonIndex == 0 || buttonIndex == 1)
        showImagePicker(buttonIndex == 0);
}

void ZRPersonInfoViewController::showImagePicker(bool photoLibrary)
{
    using SourceType = platform::ImagePickerController::SourceType;
    const SourceType source = photoLibrary ? SourceType::PhotoLibrary : SourceType::Camera;
    // The camera opens only where there is one; elsewhere the page says so.
    if (!photoLibrary && !platform::ImagePickerController::isSourceTypeAvailable(source)) {
        auto* alert = new platform::AlertView(
            QStringLiteral("错误"), QStringLiteral("你正在使用的这个设备不支持摄像头"), nullptr, QStringLiteral("OK"));
        alert->show();
        return;
    }
    auto* picker = new platform::ImagePickerController;
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void ZRPersonInfoViewController::imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                                            const QImage& image)
{
    // The upload starts before the picker is dismissed; its loading view belongs to this page, not
    // to the picker.
    uploadHeadProtrait(image);
    picker->dismissViewController(true);
}

void ZRPersonInfoViewController::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    picker->dismissViewController(true);
}

// Chains two requests: the image upload answers with an address, and the save request then ties
// that address to the user. The loading view stays up across both and comes down at whichever end
// is reached: saved, failed or dropped.
void ZRPersonInfoViewController::uploadHeadProtrait(const QImage& image)
{
    showLoadingViewInContentWithOption(GWLoadingViewOption::defaultOption());
    auto upload = std::make_shared<ZRUploadImageInterfaceParams>();
    upload->image = PubFunction::image(image, QSizeF(m_portraitSide, m_portraitSide));
    // The answers arrive later, when the page may be gone; each handler tests this pointer before
    // touching the page.
    const QPointer<ZRPersonInfoViewController> self(this);
    // Makes the error handler for either step: false stands for the upload, true for the save, and
    // uploadFailureTip receives that flag to choose its words.
    const auto failed = [self](bool saving) {
        return [self, saving](const platform::Error& error) {
            if (!self)
                return;
            self->removeLoadingView();
            const QString tip = self->uploadFailureTip(error, saving);
            if (!tip.isEmpty())
                self->showTipWithContent(tip);
        };
    };
    // The user left before the answer: the portrait stays as it was, the loading view goes.
    const auto dropped = [self] {
        if (self)
            self->removeLoadingView();
    };
    const auto sent = ZRCivraFirstTermNetworkEngine::shareInstance().uploadImageWithParams(
        upload,
        [self, failed, dropped](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const QString address = result.returnObject.value<ZRUploadImageReturnInfo>().filePath;
            auto save = std::make_shared<ZRUpdateHeadProtraitInterfaceParams>();
            // Without a current user this falls back to the id of a default-constructed
            // ZRUserInfo, so the optional is not dereferenced while empty.
            save->paId = ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()).id;
            // The server gets the subclass's form of the address, while the local record further
            // down keeps the address as the upload returned it.
            save->iconUrl = self->savedIconURL(address);
            ZRCivraFirstTermNetworkEngine::shareInstance().updateHeadProtraitWithParams(
                save,
                [self, address](const GWInterfaceReturnResult&) {
                    if (!self)
                        return;
                    self->removeLoadingView();
                    // The user is looked up again here, since the record may have been emptied
                    // between the request and its answer.
                    if (auto& user = ZRAppData::shareInstance().userInfo)
                        user->iconUrl = address;
                    self->showTipWithContent(QStringLiteral("头像上传成功"));
                    self->headProtraitSaved();
                },
                failed(true), dropped);
        },
        failed(false), dropped);
    // The first call builds the upload's error handler and the second runs it at once, which also
    // takes down the loading view shown at the top.
    if (!sent) // an image that cannot be sent: no handler will run
        failed(false)(platform::Error{QString(), 0, QStringLiteral("上传图片失败")});
}

void ZRPersonInfoViewController::writeCollectedNews()
{
    ZRCollectNewsInfoFile::writeNewsCollectInfoToFile();
}

void ZRPersonInfoViewController::popPage()
{
    // The navigation controller pops whatever page is on top, so without this test a late call
    // could remove a page that was pushed over this one.
    if (navigationController() && navigationController()->topViewController() == this)
        navigationController()->popViewControllerAnimated(true);
}
