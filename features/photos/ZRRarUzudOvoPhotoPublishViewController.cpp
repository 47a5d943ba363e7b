/*
 * Lays out a page for publishing one picture with text, a place and a subject, and sends it in two
 * steps: the image is uploaded first, then a record with the returned file paths is published. The
 * place finder, the subject picker and the text view fill the page's state at their own pace, and
 * that state is read when the upload answers. Sharing to social networks starts alongside and does
 * not affect publishing. Asynchronous answers hold a QPointer to the page or button, as either may
 * be gone by then.
 */
#include "features/photos/ZRRarUzudOvoPhotoPublishViewController.h"

#include "base/GWImageService.h"
#include "features/community/QNPlaceFinder.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "features/photos/ZRRarUzudOvoSpecialSelectViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/ShareService.h"
#include "platform/StoryboardSegue.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRUploadImageReturnInfo.h"

#include <QGeoPositionInfo>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPhotoPublishViewController)

namespace ZRRarUzudOvoPhotoPublishLook {

// The name is a reference, so a row must be given a string that outlives the list, such as a
// ShareService constant; a temporary would leave it dangling.
struct Network {
    const QString& name;
    int tag;
    const char* image;
    const char* selectedImage;
};

// The position in this list ties everything together: row i belongs to entry i of shareButtons()
// and of the outlets in viewDidLoad. A network added or moved here needs the same change in both.
const QList<Network>& networks()
{
    static const QList<Network> list = {
        {platform::ShareService::MicroblogNetwork, 10001, "rarUzudOvoSinaShareButtonNormal",
         "rarUzudOvoSinaShareButtonSelected"},
        {platform::ShareService::SecondMicroblogNetwork, 10002, "rarUzudOvoWeiBoShareButtonNormal",
         "rarUzudOvoWeiBoShareButtonSelected"},
        {platform::ShareService::DoubanNetwork, 10003, "rarUzudOvoDouBanShareButtonNormal",
         "rarUzudOvoDouBanShareButtonSelected"},
    };
    return list;
}

const QString ActionCategory = QStringLiteral("840720");

} // namespace ZRRarUzudOvoPhotoPublishLook

// The finder is a child of the page and is destroyed with it.
ZRRarUzudOvoPhotoPublishViewController::ZRRarUzudOvoPhotoPublishViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
    , m_placeFinder(new QNPlaceFinder(this, QNPlaceFinder::Naming::Name))
{
}

ZRRarUzudOvoPhotoPublishViewController::~ZRRarUzudOvoPhotoPublishViewController() = default;

// Must keep the order of networks(), as callers use one index for both. The entries are null until
// viewDidLoad has made the buttons.
QList<platform::Button*> ZRRarUzudOvoPhotoPublishViewController::shareButtons() const
{
    return {m_microblogShareButton, m_weboShareButton, m_douBanShareButton};
}

void ZRRarUzudOvoPhotoPublishViewController::viewDidLoad()
{
    using namespace ZRRarUzudOvoPhotoPublishLook;
    ZRAppBaseViewController::viewDidLoad();
    QWidget* page = view();
    const int W = page->width();
    platform::ViewColors::setBackgroundColor(page, QColor(240, 245, 249));

    // The preview takes m_image as it is now, so the picture has to be set before the view loads.
    // Uploading reads m_image, while sharing takes the picture from this view.
    m_publishImage = new platform::ImageView(m_image, page);
    m_publishImage->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_publishImage->setGeometry(14, 78, 90, 90);
    m_contextTextView = new platform::TextView(page);
    // The text starts 8 to the right of the picture (14 + 90 + 8 = 112) and keeps a margin of 14:
    // a page 320 wide gives it 194, ending at 306.
    m_contextTextView->setGeometry(112, 78, W - 126, 90);
    m_contextTextView->setDelegate(this);
    m_contextTextView->setPlaceholder(QStringLiteral("说点什么吧..."));

    auto* locationButton = new platform::Button(page);
    locationButton->setGeometry(14, 180, W - 60, 30);
    connect(locationButton, &QAbstractButton::clicked, this, [this] { locationButtonAction(); });
    // The label covers the whole button. A QLabel without links leaves mouse presses unhandled, so
    // they go on to the button and a tap on the place name still counts.
    m_locationLabel = new QLabel(locationButton);
    m_locationLabel->setGeometry(0, 0, W - 60, 30);
    m_locationLabel->setFont(platform::systemFont(13));
    m_locationLabel->setText(QStringLiteral("定位地点中..."));
    m_deleteLocationButton = new platform::Button(page);
    m_deleteLocationButton->setGeometry(W - 44, 180, 30, 30);
    m_deleteLocationButton->setTitle(QStringLiteral("×"));
    m_deleteLocationButton->setTitleColor(QColor(120, 120, 120));
    // Stays hidden until there is a named place to delete.
    m_deleteLocationButton->hide();
    connect(m_deleteLocationButton, &QAbstractButton::clicked, this, [this] { deleteLocationButtonAction(); });

    auto* specialButton = new platform::Button(page);
    specialButton->setGeometry(14, 216, W - 28, 30);
    specialButton->setTitle(QStringLiteral("选择专题"));
    specialButton->setTitleColor(QColor(252, 113, 26));
    connect(specialButton, &QAbstractButton::clicked, this, [this] { specialPhotoSelectAction(); });
    m_specialName = new QLabel(page);
    m_specialName->setGeometry(14, 250, W - 28, 20);

    // Pointers to the members let the loop store each button in its own field; the order has to
    // match networks().
    QList<QPointer<platform::Button>*> outlets = {&m_microblogShareButton, &m_weboShareButton, &m_douBanShareButton};
    for (int i = 0; i < networks().size(); ++i) {
        const Network& network = networks().at(i);
        auto* button = new platform::Button(page);
        button->setGeometry(14 + i * 44, 280, 36, 36);
        button->setImage(GWImageService::imageNamed(QString::fromLatin1(network.image)));
        button->setImage(GWImageService::imageNamed(QString::fromLatin1(network.selectedImage)),
                         platform::ControlState::Selected);
        // The handler keeps the index and looks the row up again, which works because the list is
        // static and stays unchanged. The context object this ends the connection when the page
        // goes.
        connect(button, &QAbstractButton::clicked, this, [this, button, i] {
            snsPlatformLoginClickActionWithButton(button, ZRRarUzudOvoPhotoPublishLook::networks().at(i).name,
                                                  ZRRarUzudOvoPhotoPublishLook::networks().at(i).tag);
        });
        *outlets[i] = button;
        // A network authorised earlier and not yet expired starts out selected, so it takes part
        // in the next publish without another login.
        isOauthAndTokenNotExpiredWithShareSnsPlatformName(network.name, button);
    }

    m_publishButton = new platform::Button(page);
    m_publishButton->setGeometry(14, 330, W - 28, 40);
    m_publishButton->setBackgroundColor(QColor(252, 113, 26));
    m_publishButton->setTitleColor(Qt::white);
    m_publishButton->setTitle(PublishTitle);
    connect(m_publishButton, &QAbstractButton::clicked, this, [this] { publishButtonAction(); });
}

// Runs on each appearance, so coming back from the subject picker looks for a place again if none
// is named. A named place is kept, and a search under way is not started twice.
void ZRRarUzudOvoPhotoPublishViewController::viewWillAppear(bool animated)
{
    ZRAppBaseViewController::viewWillAppear(animated);
    if (m_locaitonAddress.isEmpty() && !m_placeFinder->isSearching())
        locate();
}

// Name and coordinate are handled apart, since an answer may bring one without the other. With a
// valid coordinate but no name, the position is kept for publishing and the label stays as it was;
// the failure text appears only when both are missing. The view must be loaded, because the label
// and the delete button are used unchecked.
void ZRRarUzudOvoPhotoPublishViewController::locate()
{
    const QPointer<ZRRarUzudOvoPhotoPublishViewController> self(this);
    m_placeFinder->start([self](const QString& name, const QGeoCoordinate& coordinate) {
        if (!self)
            return;
        if (coordinate.isValid()) {
            self->m_coordinate = coordinate;
            // The position is also stored app-wide, stamped with the present time, for other users
            // of ZRAppData.
            ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo(coordinate, QDateTime::currentDateTime()));
        }
        if (!name.isEmpty()) {
            self->m_locaitonAddress = name;
            self->m_locationLabel->setText(name);
            self->m_deleteLocationButton->show();
        } else if (!coordinate.isValid()) {
            self->m_locationLabel->setText(QStringLiteral("定位失败"));
        }
    });
}

// A known place is shown again without a new search. Without one a search starts, unless one is
// running, in which case the tap does nothing.
void ZRRarUzudOvoPhotoPublishViewController::locationButtonAction()
{
    if (!m_locaitonAddress.isEmpty()) {
        m_locationLabel->setText(m_locaitonAddress);
        m_deleteLocationButton->show();
    } else if (!m_placeFinder->isSearching()) {
        m_locationLabel->setText(QStringLiteral("定位地点中..."));
        locate();
    }
}

void ZRRarUzudOvoPhotoPublishViewController::deleteLocationButtonAction()
{
    // The place goes with its coordinates; the place button locates again.
    m_locaitonAddress.clear();
    // A default QGeoCoordinate is invalid, so publishing leaves out latitude and longitude.
    // Clearing the name alone would still send the position.
    m_coordinate = QGeoCoordinate();
    m_locationLabel->setText(QStringLiteral("定位地点"));
    m_deleteLocationButton->hide();
}

void ZRRarUzudOvoPhotoPublishViewController::specialPhotoSelectAction()
{
    performSegueWithIdentifier(SelectSpecialSegue, this);
}

// Makes this page the picker's delegate before the picker is shown, so that the choice comes back
// through selectSpecialPhoto. The cast gives null for another kind of destination, which is then
// left alone.
void ZRRarUzudOvoPhotoPublishViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    ZRAppBaseViewController::prepareForSegue(segue, sender);
    if (segue.identifier() != SelectSpecialSegue)
        return;
    if (auto* picker = qobject_cast<ZRRarUzudOvoSpecialSelectViewController*>(segue.destinationViewController()))
        picker->setDelegete(this);
}

// The choice stays until another replaces it. It is read when the upload answers, so a choice made
// during the upload is still sent.
void ZRRarUzudOvoPhotoPublishViewController::selectSpecialPhoto(const ZRRarUzudOvoPhotoSpecialInfo& special)
{
    m_specialPhotoInfo = special;
    m_specialName->setText(special.subjectName);
}

// Decides on each edit before it is applied: true lets it through, false refuses it.
bool ZRRarUzudOvoPhotoPublishViewController::textViewShouldChangeTextInRange(platform::TextView* textView, int location,
                                                                             int, const QString& text)
{
    // An empty replacement is a deletion. It is let through first, so that the length test below
    // cannot block deleting.
    if (text.isEmpty())
        return true;
    // A lone line break is taken as the return key: it ends editing and does not enter the text.
    if (text == QStringLiteral("\n")) {
        textView->resignFirstResponder();
        return false;
    }
    // The limit is compared with the position where the edit starts. Positions count from 0, so
    // with MaximumLength characters present, typing at the end has location equal to MaximumLength
    // and is refused with a tip.
    if (location >= MaximumLength) {
        showTipWithContent(TooLongTip);
        return false;
    }
    return true;
}

void ZRRarUzudOvoPhotoPublishViewController::textViewDidBeginEditing(platform::TextView* textView)
{
    platform::ViewColors::setTextColor(textView, Qt::black);
}

// The answer is given through the button: its selected state stands for a valid authorisation, and
// publishButtonAction later reads it to choose the networks.
void ZRRarUzudOvoPhotoPublishViewController::isOauthAndTokenNotExpiredWithShareSnsPlatformName(const QString& network,
                                                                                               platform::Button* button)
{
    button->setSelected(platform::ShareService::shared().isOauthAndTokenNotExpired(network));
}

// An unselected button starts the login and becomes selected only on success. A selected one first
// asks, through an action sheet, whether to withdraw the authorisation, which
// actionSheetClickedButtonAtIndex then carries out.
void ZRRarUzudOvoPhotoPublishViewController::snsPlatformLoginClickActionWithButton(platform::Button* button,
                                                                                   const QString& network, int tag)
{
    if (!button->isSelected()) {
        // The login may answer after the page has closed and taken the button with it; the
        // QPointer is null then.
        const QPointer<platform::Button> target(button);
        platform::ShareService::shared().authorize(network, view(), [target](int code) {
            if (target && code == platform::ShareService::SuccessCode)
                target->setSelected(true);
        });
        return;
    }
    auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QStringLiteral("解除授权"), {});
    // The sheet carries the tag because one delegate method serves all three networks and has to
    // find out which of them was meant.
    sheet->setProperty("tag", tag);
    sheet->showInView(view());
}

void ZRRarUzudOvoPhotoPublishViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet,
                                                                             int buttonIndex)
{
    // Only the destructive button withdraws an authorisation; cancelling leaves button and login
    // as they are.
    if (buttonIndex != actionSheet->destructiveButtonIndex())
        return;
    // A sheet without the property gives 0, which matches no row, so nothing is revoked.
    const int tag = actionSheet->property("tag").toInt();
    const auto& networks = ZRRarUzudOvoPhotoPublishLook::networks();
    for (int i = 0; i < networks.size(); ++i) {
        if (networks.at(i).tag != tag)
            continue;
        const QPointer<platform::Button> target(shareButtons().at(i));
        platform::ShareService::shared().revoke(networks.at(i).name, [target](int) {
            if (target)
                target->setSelected(false);
        });
    }
}

// Ends the sending state set by publishButtonAction. Each way a publish can end has to come
// through here, or the button stays disabled.
void ZRRarUzudOvoPhotoPublishViewController::ready()
{
    m_publishButton->setTitle(PublishTitle);
    m_publishButton->setEnabled(true);
}

// Starts the share and the upload, then returns; the rest happens in the handlers. The view must
// be loaded, as its widgets are used directly.
void ZRRarUzudOvoPhotoPublishViewController::publishButtonAction()
{
    m_publishButton->setTitle(SendingTitle);
    // Disabled before anything is sent, so that a second tap cannot start another publish while
    // this one is under way.
    m_publishButton->setEnabled(false);

    QStringList networks;
    const QList<platform::Button*> buttons = shareButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        // A selected button means an authorised network, and its index gives the name. With the
        // first and third selected, the list holds the names of rows 0 and 2.
        if (buttons.at(i) && buttons.at(i)->isSelected())
            networks << ZRRarUzudOvoPhotoPublishLook::networks().at(i).name;
    }
    const QPointer<ZRRarUzudOvoPhotoPublishViewController> self(this);
    // The share takes the text as it is now, whereas the published record takes it after the
    // upload. Its result only leads to a tip; the publish button is left to the upload and publish
    // handlers. A cancelled share gives no tip.
    platform::ShareService::shared().postDirectly(
        m_contextTextView->text(), m_publishImage->image(), networks, view(), [self](int code) {
            if (!self || code == platform::ShareService::CancelledCode)
                return;
            self->showTipWithContent(code == platform::ShareService::SuccessCode ? QStringLiteral("分享成功")
                                                                                 : QStringLiteral("分享失败"));
        });

    // The record is filled when the upload answers, from the page as it is then.
    const auto failed = [self](const platform::Error&) {
        if (!self)
            return;
        self->showTipWithContent(PublishFailedTip);
        self->ready();
    };
    // Sent as a user who has left: nothing is published, the page may send again.
    const auto dropped = [self] {
        if (self)
            self->ready();
    };
    auto upload = std::make_shared<ZRUploadImageInterfaceParams>();
    upload->image = m_image;
    ZRCivraFirstTermNetworkEngine& engine = ZRCivraFirstTermNetworkEngine::shareInstance();
    // The handlers failed and dropped serve both requests. A successful upload does not call
    // ready() itself but passes on to the publish request, so the button stays disabled across
    // both steps.
    const auto sent = engine.uploadImageWithParams(
        upload,
        [self, failed, dropped](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // The record needs the file paths from this answer, which is why publishing cannot
            // start earlier.
            const auto info = result.returnObject.value<ZRUploadImageReturnInfo>();
            auto params = std::make_shared<ZRPhotoPublishInterfaceParams>();
            params->filePath = GWImageService::pathFromAbsoluteURLString(info.filePath);
            params->thumbnailFilePath = GWImageService::pathFromAbsoluteURLString(info.thumbnailFilePath);
            // City and mobile come from app-wide state at this moment, not from when the button
            // was tapped.
            params->city_code = ZRAppData::shareInstance().currentCityInfo.cityCode;
            params->mobile = ZRRarUzudOvoRequestFields::mobile();
            params->action_category = ZRRarUzudOvoPhotoPublishLook::ActionCategory;
            params->photoText = self->m_contextTextView->text();
            // Place name, subject and position are optional: fields without a value keep their
            // defaults. A position without a name is still sent.
            if (!self->m_locaitonAddress.isEmpty())
                params->locationName = self->m_locaitonAddress;
            if (self->m_specialPhotoInfo) {
                params->subjectName = self->m_specialPhotoInfo->subjectName;
                params->subjectId = self->m_specialPhotoInfo->id;
            }
            const QGeoCoordinate& place = self->m_coordinate;
            // QGeoCoordinate accepts 0, 0 as valid, so the second test is what leaves that point
            // out.
            if (place.isValid() && (place.latitude() > 0 || place.longitude() > 0)) {
                // The format gives six decimals: 31.2 is sent as "31.200000".
                params->lat = QString::asprintf("%f", place.latitude());
                params->lng = QString::asprintf("%f", place.longitude());
            }
            // On success the text, place and subject stay on the page and the button works again.
            // If the page closes before the upload answers, this request is not sent.
            ZRCivraFirstTermNetworkEngine::shareInstance().photoPublishWithParams(
                params,
                [self](const GWInterfaceReturnResult&) {
                    if (!self)
                        return;
                    self->showTipWithContent(QStringLiteral("发布成功"));
                    self->ready();
                },
                failed, dropped);
        },
        failed, dropped);
    // An image that cannot be sent (a pick that was no picture) sends nothing and answers never.
    if (!sent)
        failed(platform::Error());
}
