/*
 * Shows one road report and lets the user comment on it, praise it, share it and save its photos.
 * loadView builds the widgets empty; viewDidLoad places them and requests the report that m_roadID
 * names. The answer goes to showDetail, which fills the labels, builds the photos, lays out the
 * page and then calls loadComments, whose request needs the report's identifier. Until then
 * m_detailInfo is empty, and the comment, praise and share handlers stop early. layoutContent
 * works from m_photoImageViews, m_commentArray and m_tableViewTop, so it has to run again when one
 * of them changes the page's height.
 */
#include "features/traffic/ZRRoadConditionDetailViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "features/traffic/ZRRoadConditionDetailCommonTableViewCell.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "platform/ActionSheet.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionCommentListInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionPraiseInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionPublishCommentInterfaceParams.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRoadConditionDetailViewController)

namespace zrroaddetail {

// Makes a wrapping label that its parent owns. color.name() supplies the "#rrggbb" form for the
// style sheet, for example "#333333" for 51, 51, 51.
QLabel* detailLabel(QWidget* parent, int pixelSize, const QColor& color)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setWordWrap(true);
    // A style sheet without a selector also applies to child widgets. The transparent background
    // keeps a label from painting over its parent, such as the coloured mark behind
    // m_roadMarkLabel.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

// The number a button's title shows (0 when it is no number).
int countIn(const platform::Button* button)
{
    return button->title().toInt();
}

} // namespace zrroaddetail

ZRRoadConditionDetailViewController::ZRRoadConditionDetailViewController(QObject* parent)
    : GWAppScrollViewController(parent)
{
}

// Builds the widget tree without report data. The base call comes first because view() is used as
// the parent right after it. The widgets made here must exist before viewDidLoad, since
// layoutContent uses them without null checks.
void ZRRoadConditionDetailViewController::loadView()
{
    GWAppScrollViewController::loadView();
    using zrroaddetail::detailLabel;
    QWidget* page = view();
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int width = screen.width();
    const int top = platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight;
    auto* scroll = new platform::ScrollView(page);
    scroll->setGeometry(0, top, width, screen.height() - top);
    setScrollView(scroll);
    m_contentView = new QWidget;
    // A palette, not a style sheet: the status mark paints its own colour.
    m_contentView->setAutoFillBackground(true);
    // palette() gives a constant reference and the local variable is a copy, so the changed
    // palette has to be set back on the widget.
    QPalette white = m_contentView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_contentView->setPalette(white);
    scroll->addSubview(m_contentView);

    m_roadNameLabel = detailLabel(m_contentView, 17, QColor(51, 51, 51));
    m_roadMarkView = new QWidget(m_contentView);
    m_roadMarkView->setAutoFillBackground(true);
    m_roadMarkView->setAttribute(Qt::WA_StyledBackground);
    m_roadMarkLabel = detailLabel(m_roadMarkView, 11, Qt::white);
    m_roadMarkLabel->setAlignment(Qt::AlignCenter);
    m_roadMarkImageView = new platform::ImageView(m_contentView);
    m_timeLabel = detailLabel(m_contentView, 12, QColor(153, 153, 153));
    m_userMobileLabel = detailLabel(m_contentView, 12, QColor(153, 153, 153));
    m_roadLocationNameLabel = detailLabel(m_contentView, 12, QColor(153, 153, 153));
    m_roadDetailLabel = detailLabel(m_contentView, 15, QColor(51, 51, 51));
    m_roadPictureContainView = new QWidget(m_contentView);

    const auto barButton = [this](const QString& image) {
        auto* button = new platform::Button(m_contentView);
        button->setImage(GWImageService::imageNamed(image));
        button->setTitleColor(QColor(153, 153, 153));
        button->setImageEdgeInsets({0, -4, 0, 0});
        button->setTitleEdgeInsets({0, 4, 0, 0});
        return button;
    };
    m_inputCommonButton = barButton(QStringLiteral("RoadConditionDetail_Comment"));
    m_supportButton = barButton(QStringLiteral("RoadConditionDetail_Support_selected"));
    m_shareButton = barButton(QStringLiteral("RoadConditionDetail_Share"));
    connect(m_inputCommonButton, &QAbstractButton::clicked, this, [this] { commonButtonTouched(); });
    connect(m_supportButton, &QAbstractButton::clicked, this, [this] { supportButtonTouched(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonTouched(); });

    m_inputCommonView = new QWidget(m_contentView);
    m_commonTextField = new platform::TextField(m_inputCommonView);
    m_commonTextField->setPlaceholder(QStringLiteral("写评论..."));
    // Return only leaves the field. Sending is left to the confirm button.
    connect(m_commonTextField, &QLineEdit::returnPressed, m_commonTextField, &QWidget::clearFocus);
    m_confirmCommonButton = new platform::Button(m_inputCommonView);
    m_confirmCommonButton->setTitle(QStringLiteral("发送"));
    m_confirmCommonButton->setTitleColor(QColor(77, 182, 232));
    connect(m_confirmCommonButton, &QAbstractButton::clicked, this, [this] { confirmCommonButtonTouched(); });

    m_commonListTableView = new platform::TableView(m_contentView);
    // cellForRowAtIndexPath dequeues with this same identifier and casts the result to this cell
    // type, so the identifier, the factory and that cast must change together.
    m_commonListTableView->registerCellFactory(
        ZRRoadConditionDetailCommonTableViewCell::ReuseIdentifier,
        [](const QString& id) { return new ZRRoadConditionDetailCommonTableViewCell(id); });
    m_commonListTableView->setDataSource(this);
    m_commonListTableView->setDelegate(this);
}

// Places the empty widgets, then asks for the report. Comments are not requested here but from
// showDetail, once the identifier is known.
void ZRRoadConditionDetailViewController::viewDidLoad()
{
    GWAppScrollViewController::viewDidLoad();
    layoutContent();
    showLoadingViewInContent();
    auto params = std::make_shared<ZRRoadConditionBroadcastDetailInterfaceParams>();
    // The id is read once, here. Setting roadID later does not start another request.
    params->roadID = m_roadID;
    // The answer may arrive after the controller is gone. Qt clears a QPointer when its object is
    // deleted, so each callback tests self before it touches a member. The other requests of this
    // class follow the same pattern.
    QPointer<ZRRoadConditionDetailViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().roadConditionBroadcastDetailWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            self->removeLoadingView();
            // An answer that holds no report leaves m_detailInfo empty, and with it the handlers
            // that need a report stay without effect.
            if (result.returnObject.canConvert<ZRRoadConditionBroadcastDetailInfo>())
                self->showDetail(result.returnObject.value<ZRRoadConditionBroadcastDetailInfo>());
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showTipWithContent(error.description);
        });
}

// Stacks the page from top to bottom with a running y. With no photos and a detail text 20 high, y
// goes 14, 42, 64, 88, 98: the buttons stand at 98, the input row at 134 and, while that row is
// open, the table at 180. It may run any number of times, as it computes the positions afresh.
void ZRRoadConditionDetailViewController::layoutContent()
{
    const int width = platform::Screen::mainScreen().width();
    int y = 14;
    m_roadNameLabel->setGeometry(14, y, width - 28 - 70, 22);
    m_roadMarkView->setGeometry(width - 14 - 60, y, 60, 20);
    m_roadMarkLabel->setGeometry(0, 0, 60, 20);
    m_roadMarkImageView->setGeometry(width - 14 - 60 - 24, y, 20, 20);
    y += 28;
    m_timeLabel->setGeometry(14, y, (width - 28) / 2, 16);
    m_userMobileLabel->setGeometry(14 + (width - 28) / 2, y, (width - 28) / 2, 16);
    y += 22;
    m_roadLocationNameLabel->setGeometry(14, y, width - 28, 0);
    // heightForWidth measures the wrapped text at the width the label gets. The minimum of 20
    // keeps the row's place while the text is empty.
    const int detailHeight = std::max(20, m_roadDetailLabel->heightForWidth(width - 28));
    m_roadDetailLabel->setGeometry(14, y, width - 28, detailHeight);
    y += detailHeight + 4;
    m_roadPictureContainView->move(14, y);
    // With photos the container already has the height that showPhotos gave it, so showPhotos must
    // run before this method. Without photos the height is set to 0 here, which also removes the
    // height of an earlier set.
    if (m_photoImageViews.isEmpty())
        m_roadPictureContainView->resize(width - 28, 0);
    y += m_roadPictureContainView->height() + 10;
    // The separator line is the screen width minus 28; under it the three buttons.
    const int third = (width - 28) / 3;
    // third is an integer division: a screen 375 wide gives 347 / 3 = 115, which puts the buttons
    // at 14, 129 and 244.
    m_inputCommonButton->setGeometry(14, y, third, 36);
    m_supportButton->setGeometry(14 + third, y, third, 36);
    m_shareButton->setGeometry(14 + 2 * third, y, third, 36);
    y += 36;
    m_inputCommonView->setGeometry(0, y, width, 46);
    m_commonTextField->setGeometry(14, 6, width - 28 - 60, 34);
    m_confirmCommonButton->setGeometry(width - 14 - 54, 6, 54, 34);
    // The 60 for each comment matches heightForRowAtIndexPath. Up to three comments fit the
    // minimum of 200; four need 4 * 60 + 20 = 260.
    m_commonListTableView->setGeometry(0, y + m_tableViewTop, width,
                                       std::max(200, 60 * int(m_commentArray.size()) + 20));
    // QRect::bottom() is top + height - 1, so the 1 is added back to get the full height. The
    // scroll view then takes its content size from this widget.
    m_contentView->resize(width, m_commonListTableView->geometry().bottom() + 1);
    if (scrollView())
        scrollView()->setContentSize(m_contentView->size());
}

// Copies the report into the widgets. The order at the end matters: showPhotos sets the height of
// the picture container, layoutContent reads it, and loadComments takes the identifier from the
// m_detailInfo stored first.
void ZRRoadConditionDetailViewController::showDetail(const ZRRoadConditionBroadcastDetailInfo& info)
{
    m_detailInfo = info;
    m_userMobileLabel->setText(info.mobile);
    m_roadNameLabel->setText(info.title);
    m_roadDetailLabel->setText(info.detail);
    m_timeLabel->setText(info.updateTime);
    m_roadMarkImageView->setImage(GWImageService::imageNamed(info.source == QStringLiteral("0")
                                                                 ? QStringLiteral("Roadcondition_RoadDetailsOffical")
                                                                 : QStringLiteral("Roadcondition_RoadDetailsPerson")));
    // Outside 1..6 the mark has no title and no colour.
    const ZRRoadStatusInfo* status = ZRRoadStatusInfo::forStatus(info.status.toInt());
    // A status that is not a number becomes 0 in toInt() and so falls outside the range as well.
    m_roadMarkLabel->setText(status ? status->title : QString());
    QPalette palette = m_roadMarkView->palette();
    palette.setColor(QPalette::Window, status ? status->backgroundColor : QColor(Qt::transparent));
    m_roadMarkView->setPalette(palette);
    // The missing status needs the word "transparent" here, because QColor::name() leaves out the
    // alpha: for a transparent colour it would give "#000000", a black mark.
    m_roadMarkView->setStyleSheet(
        QStringLiteral("background: %1;").arg(status ? status->backgroundColor.name() : QStringLiteral("transparent")));
    // The "0" stays when the comment request fails or brings an empty list; loadComments replaces
    // it only for a list with entries.
    m_inputCommonButton->setTitle(QStringLiteral("0"));
    // The title is also where the praise count is kept: supportButtonTouched reads it back to add
    // one. A count that is not a number shows as 0.
    m_supportButton->setTitle(QString::number(info.praiseCount.toInt()));
    showPhotos(info.pictureURLStrings);
    layoutContent();
    loadComments();
}

// Replaces the photos with a grid of three columns and sets the container's height for it. With no
// addresses the container keeps its old size until layoutContent sets it to 0.
void ZRRoadConditionDetailViewController::showPhotos(const QStringList& addresses)
{
    // The old views are deleted at once, so their guards turn null and a download that ends later
    // changes nothing. Pointers taken earlier from photoImageViewArray() are invalid from here on.
    qDeleteAll(m_photoImageViews);
    m_photoImageViews.clear();
    if (addresses.isEmpty())
        return;
    const int width = platform::Screen::mainScreen().width();
    const double placeholderWidth = width - 44;
    const QImage placeholder =
        PubFunction::createImageWithSize(QSizeF(placeholderWidth, placeholderWidth * 0.75), QColor(212, 224, 233),
                                         GWImageService::imageNamed(QStringLiteral("News_DefaultImage")));
    // Three columns with gaps of 10 between them. At a screen width of 375 a cell is 311 / 3,
    // about 103.7, wide and 77.75 high.
    const double cellWidth = (width - 64) / 3.0;
    const double cellHeight = cellWidth * 0.75;
    int i = 0;
    for (const QString& address : addresses.mid(0, MaximumPhotos)) {
        auto* photo = new platform::ImageView(m_roadPictureContainView);
        photo->setStyleSheet(QStringLiteral("background: white;"));
        photo->setContentMode(platform::ImageView::ContentMode::AspectFill);
        // i % 3 is the column and i / 3 the row. At a width of 375 the fifth photo, i = 4, lands
        // in column 1 of row 1, at x 113 and y 97.
        photo->setGeometry(int((i % 3) * (cellWidth + 10)), int(10 + (i / 3) * (cellHeight + 10)), int(cellWidth),
                           int(cellHeight));
        // Both lambdas hold the photo through this guard, since the list may be rebuilt while a
        // download is still running.
        QPointer<platform::ImageView> guard(photo);
        photo->setImageWithURL(QUrl(address), placeholder, platform::ImageLoader::NoOptions,
                               [guard](const QImage& image, const platform::Error&, auto, const QUrl&) {
                                   // Only a photo that arrived may be saved, never the placeholder.
                                   if (guard)
                                       guard->setProperty("loaded", !image.isNull());
                               });
        auto* tap = new platform::TapGestureRecognizer(
            [this, guard](platform::TapGestureRecognizer*) {
                if (guard)
                    imageviewTabGestureAction(guard);
            },
            photo);
        tap->addToView(photo);
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        photo->show();
        m_photoImageViews.append(photo);
        ++i;
    }
    // Adding 2 before the division rounds up: 3 photos give 1 row, 4 give 2. At a width of 375 two
    // rows make the container 185 high.
    const int rows = (i + 2) / 3;
    m_roadPictureContainView->resize(width - 28, int(10 + rows * (cellHeight + 10)));
}

// Requests the first page of comments and replaces the held list with it. No failure callback is
// passed, so the page shows no tip when this fails.
void ZRRoadConditionDetailViewController::loadComments()
{
    auto params = std::make_shared<ZRRoadConditionCommentListInterfaceParams>();
    params->type = 2;
    // The identifier comes from the stored report, which is why showDetail sets m_detailInfo
    // before it calls this method.
    params->info_id = m_detailInfo ? m_detailInfo->identifier : QVariant();
    params->page_no = 1;
    params->page_size = CommentPageSize;
    params->status = QVariantList();
    QPointer<ZRRoadConditionDetailViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().commentListRoadConditionWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // value() gives an empty list when the answer holds another type, so that case is
            // handled like a report without comments.
            self->m_commentArray = result.returnObject.value<QList<ZRRoadConditionCommentInfo>>();
            if (!self->m_commentArray.isEmpty()) {
                self->m_inputCommonButton->setTitle(QString::number(self->m_commentArray.size()));
                // The layout comes after the list is stored because the table's height depends on
                // the number of comments. reloadData then makes the table ask for the new rows.
                self->layoutContent();
                self->m_commonListTableView->reloadData();
            }
        },
        nullptr);
}

int ZRRoadConditionDetailViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_commentArray.size());
}

platform::TableViewCell* ZRRoadConditionDetailViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    // The cast is unchecked. It holds because loadView registers this cell type under this
    // identifier.
    auto* cell = static_cast<ZRRoadConditionDetailCommonTableViewCell*>(
        tableView->dequeueReusableCell(ZRRoadConditionDetailCommonTableViewCell::ReuseIdentifier, indexPath));
    // at() requires a row inside the list, so a change to m_commentArray must be followed by
    // reloadData, or the table may work with an outdated row count.
    const ZRRoadConditionCommentInfo& comment = m_commentArray.at(indexPath.row);
    cell->commonLabel()->setText(comment.content);
    cell->userMobileLabel()->setText(ZRRoadConditionDetailCommonTableViewCell::maskedMobile(comment.mobile));
    return cell;
}

std::optional<double> ZRRoadConditionDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                   const platform::IndexPath&)
{
    // layoutContent reckons with the same 60 for the table's height. Change both together, or rows
    // are cut off or leave a gap.
    return 60;
}

// Opens or closes the input row. A selected button means that the row is hidden and the table
// moves up to 0 below the buttons; otherwise the table starts 46 lower, the height of the row.
void ZRRoadConditionDetailViewController::commonButtonTouched()
{
    m_commonTextField->clearFocus();
    if (m_inputCommonButton->isSelected()) {
        m_inputCommonButton->setSelected(false);
        m_tableViewTop = 46;
        m_inputCommonView->show();
    } else {
        m_inputCommonButton->setSelected(true);
        m_tableViewTop = 0;
        m_inputCommonView->hide();
    }
    layoutContent();
}

// Publishes the typed comment and, on success, adds it to the list on the page without asking the
// server for the list again. The analytics event is sent before the checks, so a tap with an empty
// field counts too.
void ZRRoadConditionDetailViewController::confirmCommonButtonTouched()
{
    m_commonTextField->clearFocus();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficDetail_commentTrafficClick"));
    // An empty comment is not sent; the field keeps what it has.
    if (!m_detailInfo || m_commonTextField->text().trimmed().isEmpty())
        return;
    const ZRAppData& data = ZRAppData::shareInstance();
    // Without user info the mobile is empty and the comment is still sent. The lambda captures
    // this value, so the row added later shows the mobile that went with the request.
    const QString mobile = data.userInfo ? data.userInfo->mobile : QString();
    auto params = std::make_shared<ZRRoadConditionPublishCommentInterfaceParams>();
    params->type = 2;
    // Trimming serves only the test above: a text of spaces is stopped there, while " ok " is sent
    // with its spaces.
    params->content = m_commonTextField->text();
    params->title = m_detailInfo->title;
    params->info_id = m_detailInfo->identifier;
    params->mobile = mobile;
    params->user_id = ZRRoadConditionRequests::userId();
    params->status = QString();
    QPointer<ZRRoadConditionDetailViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().publishCommentRoadConditionWithParams(
        params,
        [self, mobile](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            ZRRoadConditionCommentInfo comment;
            comment.content = self->m_commonTextField->text();
            comment.mobile = mobile;
            // The new comment goes to the top of the list. The title, the table's height and the
            // rows all depend on the list, so all three are renewed after this line.
            self->m_commentArray.prepend(comment);
            self->m_commonTextField->clear();
            self->m_inputCommonButton->setTitle(QString::number(self->m_commentArray.size()));
            self->layoutContent();
            self->m_commonListTableView->reloadData();
        },
        nullptr);
}

// Sends a praise and raises the shown count once the server has accepted it. A failed request
// leaves the title as it is.
void ZRRoadConditionDetailViewController::supportButtonTouched()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficDetail_praiseTrafficClick"));
    if (!m_detailInfo)
        return;
    auto params = std::make_shared<ZRRoadConditionPraiseInterfaceParams>();
    params->id = m_detailInfo->identifier;
    params->type = 2;
    QPointer<ZRRoadConditionDetailViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().praiseRoadConditionWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            // The old count is read back from the title: "12" becomes "13".
            if (self)
                self->m_supportButton->setTitle(QString::number(zrroaddetail::countIn(self->m_supportButton) + 1));
        },
        nullptr);
}

// Shares the report's title, detail and an address through the provider. Without a loaded report
// just the analytics event is sent.
void ZRRoadConditionDetailViewController::shareButtonTouched()
{
    m_commonTextField->clearFocus();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficDetail_shareTrafficClick"));
    if (!m_detailInfo)
        return;
    // The address stored in the user defaults comes first; the app's download URL stands in when
    // none is stored.
    QString address = platform::UserDefaults::standardUserDefaults().stringForKey(ShareAddressDefaultsKey);
    if (address.isEmpty())
        address = ZRAppData::shareInstance().relevantParamInfo.downloadURL;
    // arg() with several strings replaces all places in one pass, so a "%1" inside the title or
    // detail stays as text.
    const QString text =
        QStringLiteral("%1 %2\n%3")
            .arg(m_detailInfo->title, m_detailInfo->detail, QStringLiteral("来自@无线栖川 路况播报：\n") + address);
    const QImage image = GWImageService::imageNamed(QStringLiteral("playericon"));
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    // The provider is a shared instance, so its text, image and view controller are set anew
    // before shareSnsInfo.
    provider.configureAllSnsValue(m_detailInfo->title, text, image, address, false);
    provider.setShareText(text);
    provider.setShareImage(image);
    provider.setViewController(this);
    provider.shareSnsInfo(1);
}

// Creates the full-screen view on the first call and returns the same one afterwards. Its parent
// is view(), not m_contentView, so it can cover the page and does not scroll with it. Code that
// must not create it reads m_imageDownloadView instead.
platform::ImageView* ZRRoadConditionDetailViewController::imageDownloadView()
{
    if (!m_imageDownloadView) {
        m_imageDownloadView = new platform::ImageView(view());
        m_imageDownloadView->setGeometry(view()->rect());
        m_imageDownloadView->setStyleSheet(QStringLiteral("background: black;"));
        m_imageDownloadView->setAttribute(Qt::WA_StyledBackground);
        m_imageDownloadView->setContentMode(platform::ImageView::ContentMode::AspectFit);
        m_imageDownloadView->hide();
        auto* tap = new platform::TapGestureRecognizer(
            [this](platform::TapGestureRecognizer*) { imageDownloadviewTabGestureAction(); }, m_imageDownloadView);
        tap->addToView(m_imageDownloadView);
        m_longPressGesture = new platform::LongPressGestureRecognizer(
            [this](platform::LongPressGestureRecognizer*) { longButtonpress(); }, m_imageDownloadView);
        m_longPressGesture->addToView(m_imageDownloadView);
    }
    return m_imageDownloadView;
}

// Opens the tapped photo full screen. What is shown and what may be saved are kept apart: the view
// gets the photo's current picture, placeholder included, while m_currentImage is null unless the
// download succeeded. An unset "loaded" property reads as false, which covers a photo still on its
// way.
void ZRRoadConditionDetailViewController::imageviewTabGestureAction(platform::ImageView* photo)
{
    m_commonTextField->clearFocus();
    if (navigationController())
        navigationController()->setNavigationBarHidden(true, true);
    // A photo still loading (or failed) holds only its placeholder: nothing to save.
    m_currentImage = photo->property("loaded").toBool() ? photo->image() : QImage();
    imageDownloadView()->setImage(photo->image());
    // The view is kept between uses, so its size is matched to the page each time it opens.
    imageDownloadView()->setGeometry(view()->rect());
    imageDownloadView()->show();
    imageDownloadView()->raise();
}

void ZRRoadConditionDetailViewController::imageDownloadviewTabGestureAction()
{
    // Does nothing when no photo is open, so the navigation bar is not brought back a second time.
    if (!m_imageDownloadView || m_imageDownloadView->isHidden())
        return;
    m_imageDownloadView->hide();
    if (navigationController())
        navigationController()->setNavigationBarHidden(false, true);
}

// Offers to save the open photo. The recognizer is detached first, so a further long press cannot
// open a second sheet, and actionSheetCancel attaches it again. Until then its view() is null,
// which the handler below uses to tell that the sheet went away unanswered.
void ZRRoadConditionDetailViewController::longButtonpress()
{
    m_longPressGesture->removeFromView();
    auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), {QStringLiteral("下载")});
    connect(sheet, &QObject::destroyed, this, [self = QPointer<ZRRoadConditionDetailViewController>(this)] {
        // The sheet gone without a choice (the system took it away) counts as a cancel.
        if (self && self->m_longPressGesture && !self->m_longPressGesture->view())
            self->actionSheetCancel(nullptr);
    });
    sheet->showInView(m_imageDownloadView);
}

void ZRRoadConditionDetailViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet,
                                                                          int buttonIndex)
{
    Q_UNUSED(actionSheet);
    // Index 0 is "下载", the one choice offered besides cancel.
    if (buttonIndex == 0) {
        // The null image comes from imageviewTabGestureAction, for a photo that had not loaded
        // when it was opened.
        if (m_currentImage.isNull() || m_currentImage.size().isEmpty()) {
            showTipWithContent(QStringLiteral("图片加载失败，无法保存图片"));
        } else {
            QPointer<ZRRoadConditionDetailViewController> self(this);
            platform::PhotoLibrary::shared().saveImage(
                m_currentImage,
                [self](const QString&, const platform::Error& error) {
                    if (self)
                        self->imageDidFinishSaving(error);
                },
                this);
        }
    }
    // Runs for each button index and does not depend on the result of the save, so the long press
    // works again in all cases.
    actionSheetCancel(actionSheet);
}

// Attaches the long press again. The sheet argument is unused and may be null, as it is when
// longButtonpress calls this after the sheet's destruction. Both pointers are tested because the
// full-screen view may be gone by then.
void ZRRoadConditionDetailViewController::actionSheetCancel(platform::ActionSheet* actionSheet)
{
    Q_UNUSED(actionSheet);
    if (m_longPressGesture && m_imageDownloadView)
        m_longPressGesture->addToView(m_imageDownloadView);
}

// Tells the user how the save ended; a null error means success.
void ZRRoadConditionDetailViewController::imageDidFinishSaving(const platform::Error& error)
{
    showTipWithContent(error.isNull() ? QStringLiteral("图片已保存到相册。") : QStringLiteral("图片保存失败。"));
}
