/*
 * Lays out the publishing page in code, keeps its text, place and photos current, and sends the
 * report. loadView has to make the views before viewDidLoad fills them, and layoutPhotos then
 * sizes everything from the photo grid down. Tile and direction taps rewrite the start of the
 * text, a location fix goes through the reverse geocoder into the place field, and picked images
 * go into two parallel lists. Publishing uploads the full-screen images first, if there are any,
 * and sends the report from the upload's success callback. Geocoder and network callbacks hold the
 * controller by QPointer and do nothing once it is gone.
 */
#include "features/traffic/ZRRoadBroadcastPublishViewController.h"

#include "base/GWImageService.h"
#include "base/GWLoadingViewOption.h"
#include "base/PubFunction.h"
#include "features/traffic/TrafficLogging.h"
#include "features/traffic/ZRRoadConditionCastButton.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ReverseGeocoder.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionReportInterfaceParams.h"
#include "services/platformserver/ZRUploadImageReturnInfo.h"
#include "services/platformserver/ZRUploadMultiImagesInterfaceParams.h"

#include <QBuffer>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRoadBroadcastPublishViewController)

namespace zrroadpublish {

// The tiles in their order on the page, with their icons.
const QList<QPair<QString, QString>>& tiles()
{
    // Page order is not code order: 交通拥堵 is the third tile but the fourth entry of statusLabels(),
    // so it is reported as 4, and 道路封闭 as 3. Titles must equal the entries there exactly, because
    // roadConditionStatus looks them up by text.
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("顺畅"), QStringLiteral("Roadcondition_smoothRoadImageIcon")},
        {QStringLiteral("缓慢"), QStringLiteral("Roadcondition_SlowRoadImageIcon")},
        {QStringLiteral("交通拥堵"), QStringLiteral("Roadcondition_TrafficJamImageIcon")},
        {QStringLiteral("道路封闭"), QStringLiteral("Roadcondition_RoadClosedImageIcon")},
        {QStringLiteral("事故"), QStringLiteral("Roadcondition_AccidentImageIcon")},
        {QStringLiteral("警察执法"), QStringLiteral("Roadcondition_PolicelawEnforcementImageIcon")},
    };
    return list;
}

// The labels of the status codes 1 to 6 as the page names them.
const QStringList& statusLabels()
{
    // The position is the code, so moving or inserting an entry changes what is reported.
    static const QStringList labels = {QStringLiteral("顺畅"),     QStringLiteral("缓慢"), QStringLiteral("道路封闭"),
                                       QStringLiteral("交通拥堵"), QStringLiteral("事故"), QStringLiteral("警察执法")};
    return labels;
}

// Titles of the direction buttons and also the words rewrittenText searches for, which keeps the
// two in step. The first entry is the one selected when the page loads.
const QStringList& directions()
{
    static const QStringList labels = {QStringLiteral("向东"), QStringLiteral("向西"), QStringLiteral("向南"),
                                       QStringLiteral("向北")};
    return labels;
}

const QString LocatedTitle = QStringLiteral("位置错误？点击可重新定位");
const QString FailedTitle = QStringLiteral("定位失败，点击可重新定位");
const QColor TileGrey(120, 120, 120);

} // namespace zrroadpublish

ZRRoadBroadcastPublishViewController::ZRRoadBroadcastPublishViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

ZRRoadBroadcastPublishViewController::~ZRRoadBroadcastPublishViewController()
{
    // Reads the member and not locationManager(), which would create a manager just to stop it.
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
}

QString ZRRoadBroadcastPublishViewController::roadConditionStatus(const QString& label)
{
    // indexOf counts from 0 and gives -1 for an unknown label, so 事故 at index 4 becomes "5".
    const qsizetype index = zrroadpublish::statusLabels().indexOf(label);
    return index < 0 ? QString() : QString::number(index + 1);
}

// Tries the 24 status and direction pairs as a prefix. With 缓慢 and 向西, "顺畅 向东 桥上" becomes "缓慢 向西
// 桥上". If the user has edited the lead so that no pair matches, the whole text is kept behind the
// new lead and a space. No label begins with another, so at most one pair can match.
QString ZRRoadBroadcastPublishViewController::rewrittenText(const QString& text, const QString& status,
                                                            const QString& direction)
{
    const QString lead = status + QLatin1Char(' ') + direction;
    for (const QString& s : zrroadpublish::statusLabels()) {
        for (const QString& d : zrroadpublish::directions()) {
            const QString old = s + QLatin1Char(' ') + d;
            if (text.startsWith(old))
                return lead + text.mid(old.size());
        }
    }
    return text.isEmpty() ? lead : lead + QLatin1Char(' ') + text;
}

// Creates the manager on first use, so constructing the controller alone asks for no permission.
// Later calls return the same manager.
platform::LocationManager* ZRRoadBroadcastPublishViewController::locationManager()
{
    if (!m_locationManager) {
        m_locationManager = new platform::LocationManager(this);
        m_locationManager->setDesiredAccuracy(platform::LocationManager::AccuracyBest);
        m_locationManager->setDistanceFilter(1);
        m_locationManager->setDelegate(this);
        m_locationManager->requestAlwaysAuthorization();
    }
    return m_locationManager;
}

// Builds the views only; viewDidLoad fills in texts and selection. The photo container, add button
// and publish button get their sizes in layoutPhotos, since these depend on the number of photos.
void ZRRoadBroadcastPublishViewController::loadView()
{
    ZRAppBaseViewController::loadView();
    using namespace zrroadpublish;
    QWidget* page = view();
    const int width = platform::Screen::mainScreen().width();
    const int top = platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight;
    m_scrollview = new platform::ScrollView(page);
    m_scrollview->setGeometry(0, top, width, platform::Screen::mainScreen().height() - top);
    m_contextView = new QWidget;
    m_scrollview->addSubview(m_contextView);

    // Status tiles: six squares of side D with 14 points at the edges and 8 between them.
    // Each tile stacks its icon over its label (font 8), both centred, with the map's status look.
    const double side = (width - 68) / 6.0;
    // At width 375 the side is 307 / 6 = 51.17, so the tiles start at 14, 73, 132 and so on. Each
    // position is cut to int only at the end, so rounding does not add up across the row.
    for (int i = 0; i < tiles().size(); ++i) {
        auto* tile = new ZRRoadConditionCastButton(m_contextView, 8, 0);
        tile->setGeometry(int(14 + i * (side + 8)), 14, int(side), int(side));
        tile->setTitle(tiles()[i].first);
        tile->setImage(GWImageService::imageNamed(tiles()[i].second));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { roadConditionAction(tile); });
        m_statusTiles.append(tile);
    }
    m_selectedMark = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("roadConditionSelectedImage")),
                                             m_contextView);
    // No position is set: the mark stays at (0, 0) until placeMark moves it, and viewDidAppear
    // reads that as no tile chosen.
    m_selectedMark->resize(13, 13);

    // Directions.
    const int directionTop = int(14 + side + 14);
    const int directionWidth = (width - 28 - 3 * 10) / 4;
    QFont ten;
    ten.setPixelSize(10);
    for (int i = 0; i < directions().size(); ++i) {
        auto* button = new platform::Button(m_contextView);
        button->setGeometry(14 + i * (directionWidth + 10), directionTop, directionWidth, 28);
        button->setTitle(directions()[i]);
        button->setTitleColor(QColor(163, 163, 163));
        button->setTitleFont(ten);
        button->setBackgroundColor(Qt::transparent);
        button->setCornerRadius(7);
        button->setBorder(1, TileGrey);
        connect(button, &QAbstractButton::clicked, this, [this, button] { directorySelectButtonAction(button); });
        m_directionButtons.append(button);
    }

    m_publishTextView = new platform::TextView(m_contextView);
    m_publishTextView->setGeometry(14, directionTop + 40, width - 28, 100);
    m_publishTextView->setLayerStyle({4, 1, TileGrey, Qt::white, {}, true});
    m_publishTextView->setDelegate(this);

    const int placeTop = directionTop + 40 + 110;
    m_locationTextField = new platform::TextField(m_contextView);
    m_locationTextField->setGeometry(14, placeTop, width - 28, 40);
    auto* pin = new platform::Button(m_locationTextField);
    pin->setGeometry(0, 0, 25, 40);
    pin->setImage(GWImageService::imageNamed(QStringLiteral("locationImage")));
    // Keeps the text out from under the pin, which covers the left 25 points of the field.
    m_locationTextField->setTextMargins(25, 0, 0, 0);
    connect(m_locationTextField, &QLineEdit::returnPressed, m_locationTextField, &QWidget::clearFocus);
    m_reloadLocationButton = new platform::Button(m_contextView);
    m_reloadLocationButton->setGeometry(14, placeTop + 44, width - 28, 24);
    m_reloadLocationButton->setTitleColor(QColor(163, 163, 163));
    m_reloadLocationButton->setTitleFont(ten);
    m_reloadLocationButton->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Right);
    connect(m_reloadLocationButton, &QAbstractButton::clicked, this, [this] { reloadLocationAction(); });

    m_imagesContainerView = new QWidget(m_contextView);
    m_imagesContainerView->move(0, placeTop + 76);
    m_addPhotoButton = new platform::Button(m_imagesContainerView);
    m_addPhotoButton->setImage(GWImageService::imageNamed(QStringLiteral("RoadCondition_AddPhotoImage")));
    m_addPhotoButton->setBackgroundColor(Qt::transparent);
    connect(m_addPhotoButton, &QAbstractButton::clicked, this, [this] { addPhotoButtonAction(); });

    m_publishButton = new platform::Button(m_contextView);
    m_publishButton->setTitle(QStringLiteral("发布"));
    m_publishButton->setTitleColor(Qt::white);
    m_publishButton->setBackgroundColor(QColor(77, 182, 232));
    m_publishButton->setCornerRadius(4);
    connect(m_publishButton, &QAbstractButton::clicked, this, [this] { publishButtonAction(); });
}

// Fills the views from what the opener set. setRoadCondition and setLocationString only store
// their value, so they have to be called before the page loads to show up here.
void ZRRoadBroadcastPublishViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("路况发布"));
    locationManager()->startUpdatingLocation();
    // The first direction is preselected. This has to come before directionLabel() is read for the
    // text below, which would otherwise lack its direction.
    m_preDirecteButton = m_directionButtons.value(0);
    if (m_preDirecteButton)
        m_preDirecteButton->setImage(GWImageService::imageNamed(QStringLiteral("roadDirectionSelectedImage")));
    m_publishTextView->setText(m_roadCondition + QLatin1Char(' ') + directionLabel());
    if (!m_locationString.isEmpty()) {
        m_locationTextField->setText(m_locationString);
        m_reloadLocationButton->setTitle(zrroadpublish::LocatedTitle);
    } else {
        m_reloadLocationButton->setTitle(zrroadpublish::FailedTitle);
    }
    layoutPhotos();
    for (platform::Button* tile : std::as_const(m_statusTiles)) {
        if (tile->title() == m_roadCondition)
            placeMark(tile);
    }
}

void ZRRoadBroadcastPublishViewController::viewDidAppear(bool animated)
{
    ZRAppBaseViewController::viewDidAppear(animated);
    // The mark goes back onto the content each time the page is shown.
    if (m_selectedMark && m_contextView) {
        // Qt hides a widget whose parent changes, so the visibility is set after this call.
        // placeMark puts the mark 11 points down, so a placed mark is never taken for an unplaced
        // one at (0, 0).
        m_selectedMark->setParent(m_contextView);
        m_selectedMark->setVisible(!m_selectedMark->pos().isNull());
        m_selectedMark->raise();
    }
}

QString ZRRoadBroadcastPublishViewController::directionLabel() const
{
    return m_preDirecteButton ? m_preDirecteButton->title() : QString();
}

void ZRRoadBroadcastPublishViewController::rewriteText()
{
    m_publishTextView->setText(rewrittenText(m_publishTextView->text(), m_roadCondition, directionLabel()));
}

void ZRRoadBroadcastPublishViewController::placeMark(platform::Button* tile)
{
    // QRect::right() is left + width - 1, so + 1 gives the true edge. The 13-point mark overhangs
    // the tile's top right corner by 3 each way: a tile at x 14 with width 51 gets it at (55, 11).
    m_selectedMark->move(tile->geometry().right() + 1 - 10, tile->y() - 3);
    m_selectedMark->show();
    m_selectedMark->raise();
}

void ZRRoadBroadcastPublishViewController::roadConditionAction(platform::Button* tile)
{
    // Takes the focus from the text view or the place field, which ends editing there.
    view()->setFocus();
    m_roadCondition = tile->title();
    placeMark(tile);
    rewriteText();
}

void ZRRoadBroadcastPublishViewController::directorySelectButtonAction(platform::Button* direction)
{
    // The selection shows as the button's image. The old one is cleared before the new one is set,
    // so pressing the selected direction again leaves it marked.
    if (m_preDirecteButton)
        m_preDirecteButton->setImage({});
    direction->setImage(GWImageService::imageNamed(QStringLiteral("roadDirectionSelectedImage")));
    m_preDirecteButton = direction;
    rewriteText();
}

bool ZRRoadBroadcastPublishViewController::textViewShouldChangeTextInRange(platform::TextView* textView, int location,
                                                                           int length, const QString& text)
{
    Q_UNUSED(textView);
    Q_UNUSED(length);
    // Deletions arrive as an empty replacement and pass before the length test, so a text at the
    // limit can still be shortened.
    if (text.isEmpty())
        return true;
    if (text == QStringLiteral("\n")) {
        m_publishTextView->resignFirstResponder();
        return false;
    }
    // The insertion point is tested: at 139 a character is accepted, at 140 it is refused with a
    // tip.
    if (location >= MaximumTypedLength) {
        showTipWithContent(QStringLiteral("字数超过140,请重新编辑"));
        return false;
    }
    return true;
}

// --- location ----------------------------------------------------------------------------------

void ZRRoadBroadcastPublishViewController::didUpdateLocations(platform::LocationManager* manager,
                                                              const QList<QGeoPositionInfo>& locations)
{
    Q_UNUSED(manager);
    if (locations.isEmpty())
        return;
    // The device fix is kept as it is; the map position is derived from it where needed.
    const QGeoPositionInfo newest = locations.last();
    ZRAppData::shareInstance().setCurrentLocation(newest);
    QPointer<ZRRoadBroadcastPublishViewController> self(this);
    platform::ReverseGeocoder::shared()->reverseGeocode(
        newest.coordinate(), platform::CoordinateConverter::Datum::Device, this,
        [self](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // On an error or an empty name the page stays as it is and the manager goes on
            // running, so a later fix gets another try.
            if (!self || code != platform::MapSearchErrorCode::NoError || result.name().isEmpty())
                return;
            self->m_locationString = result.name();
            // Replaces whatever the field holds, including a place the opener gave or the user
            // typed.
            self->m_locationTextField->setText(self->m_locationString);
            self->m_reloadLocationButton->setTitle(zrroadpublish::LocatedTitle);
            self->m_reloadLocationButton->setEnabled(true);
            // One named place is enough; without this, further fixes would overwrite the field
            // again.
            self->locationManager()->stopUpdatingLocation();
        });
}

void ZRRoadBroadcastPublishViewController::didFailWithError(platform::LocationManager* manager,
                                                            const platform::Error& error)
{
    Q_UNUSED(manager);
    qCInfo(lcTraffic) << "publish: location failed" << error.description;
    // The field keeps its text, so a place given or typed earlier can still be published.
    m_reloadLocationButton->setTitle(zrroadpublish::FailedTitle);
    m_reloadLocationButton->setEnabled(true);
}

void ZRRoadBroadcastPublishViewController::reloadLocationAction()
{
    m_reloadLocationButton->setTitle(QStringLiteral("地址正在定位中..."));
    // Blocks a second press while locating. A named place or didFailWithError enables the button
    // again.
    m_reloadLocationButton->setEnabled(false);
    locationManager()->startUpdatingLocation();
}

// --- photos ------------------------------------------------------------------------------------

void ZRRoadBroadcastPublishViewController::addPhotoButtonAction()
{
    view()->setFocus();
    // The order of the last two titles sets the indexes tested in actionSheetClickedButtonAtIndex:
    // 0 for the album, 1 for the camera.
    auto* sheet = new platform::ActionSheet(QStringLiteral("选择图片来源"), this, QStringLiteral("取消"),
                                            {QStringLiteral("相册"), QStringLiteral("拍照")});
    sheet->showInView(view());
}

void ZRRoadBroadcastPublishViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet,
                                                                           int buttonIndex)
{
    Q_UNUSED(actionSheet);
    if (buttonIndex == 0) {
        auto* picker = new platform::AssetsPickerController;
        picker->setMaximumNumberOfSelection(MaximumPhotos - int(m_thumbnails.size()));
        picker->setDelegate(this);
        // The album picker is pushed, not presented like the camera, so without a navigation
        // controller nothing would take it over and it is deleted here.
        if (navigationController())
            navigationController()->pushViewController(picker, true);
        else
            delete picker;
    } else if (buttonIndex == 1
               && platform::ImagePickerController::isSourceTypeAvailable(
                   platform::ImagePickerController::SourceType::Camera)) {
        auto* picker = new platform::ImagePickerController;
        picker->setSourceType(platform::ImagePickerController::SourceType::Camera);
        picker->setAllowsEditing(false);
        picker->setDelegate(this);
        presentViewController(picker, true);
    }
}

void ZRRoadBroadcastPublishViewController::assetsPickerDidSelectAssets(platform::AssetsPickerController* picker,
                                                                       const QList<platform::PickedAsset>& assets)
{
    // Both lists grow together, so an index means the same photo in each; deletePhotoAction relies
    // on that. The limit is tested here as well, whatever number the picker returns.
    for (const platform::PickedAsset& asset : assets) {
        if (m_thumbnails.size() >= MaximumPhotos)
            break;
        m_thumbnails.append(asset.thumbnail);
        m_fullScreen.append(asset.fullScreenImage);
    }
    layoutPhotos();
    assetsPickerDidCancel(picker);
}

void ZRRoadBroadcastPublishViewController::assetsPickerDidCancel(platform::AssetsPickerController* picker)
{
    // Pops only while the picker is on top, so a late call cannot remove this page or another one.
    if (navigationController() && navigationController()->topViewController() == picker)
        navigationController()->popViewControllerAnimated(true);
}

void ZRRoadBroadcastPublishViewController::imagePickerControllerDidFinishPickingImage(
    platform::ImagePickerController* picker, const QImage& image)
{
    Q_UNUSED(picker);
    // A null image or a full list adds nothing, but the camera is still dismissed below.
    if (!image.isNull() && m_thumbnails.size() < MaximumPhotos) {
        m_fullScreen.append(image);
        m_thumbnails.append(PubFunction::image(image, QSizeF(150, 150)));
        layoutPhotos();
    }
    dismissViewController(true);
}

void ZRRoadBroadcastPublishViewController::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    Q_UNUSED(picker);
    dismissViewController(true);
}

void ZRRoadBroadcastPublishViewController::deletePhotoAction(int index)
{
    // The index was fixed when the badge was made, so a second queued click could point past the
    // end.
    if (index < 0 || index >= m_thumbnails.size())
        return;
    m_thumbnails.removeAt(index);
    m_fullScreen.removeAt(index);
    layoutPhotos();
}

// Rebuilds the grid from m_thumbnails and then everything below it, so it has to run after each
// change to the photo lists. The order matters: the container's height places the publish button,
// the button sets the content height, and the scroll view takes that size last.
void ZRRoadBroadcastPublishViewController::layoutPhotos()
{
    // Deleting a photo view also removes its badge, through the destroyed connection made below.
    qDeleteAll(m_photoViews);
    m_photoViews.clear();
    const int width = platform::Screen::mainScreen().width();
    const double cellWidth = (width - 48) / 3.0;
    const double cellHeight = cellWidth * 0.75;
    // The 48 above is two edges of 14 and two gaps of 10. At width 375 a cell is 109 by 81.75, so
    // i = 4 falls in row 1, column 1, at x 133 and y 101.
    const auto frameAt = [&](int i) {
        return QRect(int(14 + (i % 3) * (cellWidth + 10)), int(10 + (i / 3) * (cellHeight + 10)), int(cellWidth),
                     int(cellHeight));
    };
    int i = 0;
    for (; i < m_thumbnails.size() && i < MaximumPhotos; ++i) {
        auto* photo = new platform::ImageView(m_thumbnails[i], m_imagesContainerView);
        photo->setContentMode(platform::ImageView::ContentMode::AspectFill);
        photo->setGeometry(frameAt(i));
        // A child added to a parent already on screen stays hidden until it is shown.
        photo->show();
        auto* badge = new platform::Button(m_imagesContainerView);
        badge->setImage(GWImageService::imageNamed(QStringLiteral("photoImageDelete")));
        badge->setProperty("tag", 10000 + i);
        // Centres the 18-point badge on the photo's top right corner. As a child of the photo it
        // would be clipped there, so it belongs to the container.
        badge->setGeometry(photo->geometry().right() + 1 - 9, photo->y() - 9, 18, 18);
        badge->setParent(photo->parentWidget());
        badge->show();
        // The captured index holds only until the next layoutPhotos, which is why a deletion makes
        // all badges again.
        connect(badge, &QAbstractButton::clicked, this, [this, i] {
            // The grid is made again, this badge with it.
            platform::dispatchMain([self = QPointer<ZRRoadBroadcastPublishViewController>(this), i] {
                if (self)
                    self->deletePhotoAction(i);
            });
        });
        connect(photo, &QObject::destroyed, badge, &QObject::deleteLater);
        m_photoViews.append(photo);
    }
    int cells = i;
    const bool canAdd = m_thumbnails.size() <= MaximumPhotos - 1;
    m_addPhotoButton->setVisible(canAdd);
    if (canAdd) {
        m_addPhotoButton->setGeometry(frameAt(i));
        ++cells;
    }
    // Rounds up to full rows: 4 photos and the add button make 5 cells, (5 + 2) / 3 = 2 rows. No
    // photos still give one row for the button, and 6 photos give 2 rows without it.
    const int rows = (cells + 2) / 3;
    const int height = int(10 + rows * (cellHeight + 10));
    m_imagesContainerView->resize(width, height);
    m_publishButton->setGeometry(14, m_imagesContainerView->geometry().bottom() + 21, width - 28, 44);
    m_contextView->resize(width, m_publishButton->geometry().bottom() + 21);
    m_scrollview->setContentSize(m_contextView->size());
}

// --- publishing --------------------------------------------------------------------------------

void ZRRoadBroadcastPublishViewController::publishButtonAction()
{
    GWLoadingViewOption option = GWLoadingViewOption::defaultOption();
    option.setLoadingText(QStringLiteral("路况发布中..."));
    showLoadingViewInContentWithOption(option);
    if (m_fullScreen.isEmpty()) {
        sendReport({}, false);
        return;
    }
    auto upload = std::make_shared<ZRUploadMultiImagesInterfaceParams>();
    // Photos are encoded in page order and all held in memory before the upload starts; the
    // thumbnails serve the grid only.
    for (const QImage& photo : std::as_const(m_fullScreen)) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        PubFunction::image(photo, QSizeF(640, 640)).save(&buffer, "JPEG", 50);
        upload->imagesData.append(jpeg);
    }
    QPointer<ZRRoadBroadcastPublishViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().uploadMultiImageWithParams(
        upload,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            QStringList paths;
            for (const ZRUploadImageReturnInfo& info : result.returnObject.value<QList<ZRUploadImageReturnInfo>>())
                paths.append(info.filePath);
            // The loading view stays up here, as the callbacks in sendReport remove it.
            self->sendReport(paths, true);
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            // A failed upload ends here: no report is sent, and text, place and photos stay on the
            // page for another try.
            self->removeLoadingView();
            self->showTipWithContent(QStringLiteral("上传图片失败"));
        },
        [self] {
            if (self)
                self->removeLoadingView();
        });
}

// Reads text, place and status when called, which for a report with photos is after the upload.
// withPhotos adds the paths to the report and, on success, leaves out the RefreshNotification that
// a report without photos posts.
void ZRRoadBroadcastPublishViewController::sendReport(const QStringList& picturePaths, bool withPhotos)
{
    auto params = std::make_shared<ZRRoadConditionReportInterfaceParams>();
    params->userID = ZRRoadConditionRequests::userId();
    // The field's text is sent, not m_locationString, so a place corrected by hand counts.
    params->title = m_locationTextField->text();
    params->detail = m_publishTextView->text();
    // Empty when no tile was chosen and the opener gave no known label.
    params->status = roadConditionStatus(m_roadCondition);
    if (withPhotos)
        params->picturesURLStrings = picturePaths;
    QPointer<ZRRoadBroadcastPublishViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().reportRoadConditionWithParams(
        params,
        [self, withPhotos](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("路况上传成功"));
            self->removeLoadingView();
            if (!withPhotos)
                platform::NotificationCenter::defaultCenter().post(RefreshNotification);
            // The page closes on success only; after a failure it stays open with its content.
            if (self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("上传路况失败"));
            self->removeLoadingView();
        },
        [self] {
            if (self)
                self->removeLoadingView();
        });
}
