/*
 * Plays one camera's video above three tabs: introduction, comments and related cameras.
 * m_panvizor is the camera on show, and almost everything reads from it: the player, the texts,
 * the share and the requests. Selecting a related camera swaps m_panvizor in place and reloads
 * both lists without pushing a page. Each request remembers the camera id it was sent for, and its
 * answer is dropped if the camera has changed since. This object is data source and delegate of
 * both tables, so the table methods compare the table pointer to tell them apart.
 */
#include "features/cameras/VRTSceneryVideoPlayViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/GWLoadingViewManager.h"
#include "base/PRRefreshControl.h"
#include "base/VRTButtonsSwitchViewScrollView.h"
#include "base/ZRAppConfig.h"
#include "features/cameras/VRTCommentTableViewCell.h"
#include "features/cameras/VRTRelevantSceneryTableViewCell.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "services/camera/LumoraSceneNetworkEngine.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>

namespace VRTSceneryVideoPlayLook {

// Made only with a camera (through the meta-object's constructor); there is no empty page.
[[maybe_unused]] const bool registered = platform::ClassRegistry::shared().registerClass(
    QStringLiteral("VRTSceneryVideoPlayViewController"), []() -> platform::ViewController* { return nullptr; },
    &VRTSceneryVideoPlayViewController::staticMetaObject);

} // namespace VRTSceneryVideoPlayLook

namespace VRTSceneryVideoPlayLook {

const QColor Background(238, 238, 238);
const QColor Green(114, 182, 63);

QImage sceneryPicture(const char* name)
{
    return GWImageService::imageNamedInBundle(QString::fromLatin1(name), QStringLiteral("VRTSceneryViewImage"));
}

platform::ImageView* shadow(QWidget* parent, const QRect& frame)
{
    auto* view = new platform::ImageView(sceneryPicture("Scenery_bt_shadow_top"), parent);
    view->setGeometry(frame);
    return view;
}

platform::Button* barButton(QWidget* parent, const QString& title, const char* image, const QRect& frame)
{
    auto* button = new platform::Button(parent);
    button->setGeometry(frame);
    button->setBackgroundColor(Green);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setTitleFont(font);
    button->setImage(sceneryPicture(image));
    button->setImageEdgeInsets(platform::EdgeInsets{0, 0, 0, 4});
    button->setTitleEdgeInsets(platform::EdgeInsets{0, 4, 0, 0});
    return button;
}

} // namespace VRTSceneryVideoPlayLook

// The coordinates for the related list are kept apart from m_panvizor. They start at this camera,
// and switchToRelevantVizo moves them along with each switch.
VRTSceneryVideoPlayViewController::VRTSceneryVideoPlayViewController(const VRTPanvizor& vizoInfo, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_panvizor(vizoInfo)
    , m_relevantLatitude(vizoInfo.latitude)
    , m_relevantLongitude(vizoInfo.longitude)
    , m_commentLoadingViewManager(new GWLoadingViewManager(this))
{
}

QString VRTSceneryVideoPlayViewController::shareTextForName(const QString& puName)
{
    return QStringLiteral("我用岫瞳发布了“%1”美景图片，欢迎围观").arg(puName);
}

// Builds the player, then the three tab pages, and last the switch view that receives them. Each
// request goes out after the table or strip its answer fills has been made.
void VRTSceneryVideoPlayViewController::viewDidLoad()
{
    using namespace VRTSceneryVideoPlayLook;
    GWAppBaseViewController::viewDidLoad();
    const int top = contentFrameBelowBars().top();
    const int W = platform::Screen::mainScreen().width();
    const int H = platform::Screen::mainScreen().height();
    // The tabs start right under the picture (a fixed 200 would put their buttons under it).
    const int videoHeight = int(W / 1.3333333333333333);
    const int tabsTop = top + videoHeight;
    // Height of each tab page, 47 less than the switch view placed below. With W 375, H 667 and
    // top 64, tabsTop is 345, the switch view is 322 high and P is 275.
    const int P = H - tabsTop - 47;
    setTitle(m_panvizor.puName);
    platform::ViewColors::setBackgroundColor(view(), Background);

    m_videoPlayView = new VRTVideoPlayerView(view());
    m_videoPlayView->setGeometry(0, top, W, videoHeight);
    showNetworkTip();

    // The three tab pages are made without a parent and are handed to the switch view in
    // initCameraTabs further down.
    m_introductionView = new QWidget;
    m_introductionView->resize(W, P);
    m_introductionLabel = new QTextEdit(m_introductionView);
    m_introductionLabel->setGeometry(0, 0, W, P - 61);
    m_introductionLabel->setReadOnly(true);
    m_introductionLabel->setFrameShape(QFrame::NoFrame);
    QFont introFont = m_introductionLabel->font();
    introFont.setPixelSize(16);
    m_introductionLabel->setFont(introFont);
    // The colour applies to the current character format, so it is set before the text goes in.
    m_introductionLabel->setTextColor(QColor(120, 120, 120));
    m_introductionLabel->setPlainText(m_panvizor.intro);
    platform::ViewColors::setBackgroundColor(m_introductionLabel, Qt::transparent);
    // Made after the text view, the shadow would lie over it as the later sibling. lower() puts it
    // underneath, where the transparent background lets it show through.
    shadow(m_introductionView, QRect(0, 0, W, P - 61))->lower();
    auto* bar = new QWidget(m_introductionView);
    bar->setGeometry(0, P - 59, W, 61);
    // The 36 is two outer margins of 14 and a gap of 8. With W 320 each button is 142 wide: the
    // first runs from 14 to 156, the second from 164 to 306.
    const int buttonWidth = (W - 36) / 2;
    m_zvpStaticsVizoimgButton = barButton(bar, QStringLiteral("24小时动态"), "Scenery_zvpStaticsVizoimgButton_Image",
                                          QRect(14, 8, buttonWidth, 39));
    m_shareButton = barButton(bar, QStringLiteral("分享"), "Scenery_shareButton_Image",
                              QRect(22 + buttonWidth, 8, buttonWidth, 39));
    connect(m_zvpStaticsVizoimgButton, &QAbstractButton::clicked, this, [this] { zvpStaticsVizoimgButtonAction(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonAction(); });

    m_commentView = new QWidget;
    m_commentView->resize(W, P);
    platform::ViewColors::setBackgroundColor(m_commentView, Background);
    // Created before the table and therefore stacked beneath it, so no lower() is needed here.
    shadow(m_commentView, QRect(0, 0, W, P - 47));
    m_commentTableView = new platform::TableView(m_commentView);
    // Ends at P - 52, five points above the strip of comment types that starts at P - 47.
    m_commentTableView->setGeometry(0, 0, W, P - 52);
    m_commentTableView->setFrameShape(QFrame::NoFrame);
    m_commentTableView->setRowHeight(RowHeight);
    m_commentTableView->registerClass<VRTCommentTableViewCell>(VRTCommentTableViewCell::ReuseIdentifier);
    platform::ViewColors::setBackgroundColor(m_commentTableView, Qt::transparent);
    m_commentTableView->setDataSource(this);
    m_commentTableView->setDelegate(this);
    m_commentTypeScrollView = new platform::ScrollView(m_commentView);
    m_commentTypeScrollView->setGeometry(14, P - 47, W - 28, 47);
    platform::ViewColors::setBackgroundColor(m_commentTypeScrollView, Qt::transparent);

    // The answer puts its buttons into m_commentTypeScrollView, which must exist by now.
    requestCommentTypes();
    requestComments(Load::First);

    m_relevantTableView = new platform::TableView;
    m_relevantTableView->resize(W, P);
    m_relevantTableView->setFrameShape(QFrame::NoFrame);
    m_relevantTableView->setRowHeight(RowHeight);
    m_relevantTableView->registerClass<VRTRelevantSceneryTableViewCell>(
        VRTRelevantSceneryTableViewCell::ReuseIdentifier);
    platform::ViewColors::setBackgroundColor(m_relevantTableView, Background);
    m_relevantTableView->setDataSource(this);
    m_relevantTableView->setDelegate(this);

    m_switchView = new VRTButtonsSwitchViewScrollView(view());
    m_switchView->setGeometry(0, tabsTop, W, H - tabsTop);
    m_switchView->initCameraTabs(QColor(113, 182, 63),
                                 {{QStringLiteral("简介"), m_introductionView},
                                  {QStringLiteral("评论"), m_commentView},
                                  {QStringLiteral("相关"), m_relevantTableView}});
    m_switchView->itemsDetailScrollView()->setScrollEnabled(false);
    m_switchView->show();
    // The switch view was added later and would lie above the player; raising the player keeps it
    // on top where the two meet.
    m_videoPlayView->raise();

    // Shown twice to match the two Load::First requests, for comments and for related cameras:
    // each of them calls removeLoadingView once when it ends, whether it succeeds or fails.
    m_commentLoadingViewManager->showLoadingViewInView(view());
    m_commentLoadingViewManager->showLoadingViewInView(view());
    requestRelevantVizos(Load::First);
}

void VRTSceneryVideoPlayViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    // Runs each time the page appears, so coming back from a pushed page starts the camera now in
    // m_panvizor, which may be a related one chosen earlier. viewWillDisappear is the counterpart
    // that stops it.
    m_videoPlayView->playWithPanvizor(m_panvizor);
}

void VRTSceneryVideoPlayViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    m_videoPlayView->stop();
}

// Reads the connection state once, when the page loads; a later change brings no new tip from
// here.
void VRTSceneryVideoPlayViewController::showNetworkTip()
{
    switch (platform::NetworkStatusMonitor::shared().currentStatus()) {
    case platform::NetworkStatusMonitor::Status::ReachableViaWiFi:
        showTipWithContent(QStringLiteral("使用WiFi网络"));
        break;
    case platform::NetworkStatusMonitor::Status::ReachableViaWWAN:
        showTipWithContent(QStringLiteral("使用3G网络"));
        break;
    case platform::NetworkStatusMonitor::Status::NotReachable:
        showTipWithContent(QStringLiteral("没有网络连接"));
        break;
    }
}

// Loads the names for the strip under the comments. A failure is silent and leaves the strip
// without buttons.
void VRTSceneryVideoPlayViewController::requestCommentTypes()
{
    VRTInterfaceArgumentsCommentSysDictionary arguments;
    arguments.commentTypeCode = QStringLiteral("COMMENT_TYPE");
    QPointer<VRTSceneryVideoPlayViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().commentSysDictionaryWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            self->m_commentDictionaryList = result.returnObjectAs<QList<VRTCommentSysDictionary>>();
            self->buildCommentTypeButtons();
        },
        [](const platform::Error&) {});
}

void VRTSceneryVideoPlayViewController::buildCommentTypeButtons()
{
    // Without this return an empty list would end in a content width of 0 - 4 = -4.
    if (m_commentDictionaryList.isEmpty())
        return;
    QFont font = m_commentTypeScrollView->font();
    font.setPixelSize(15);
    // Measured with the same font the buttons get below; a different one would make the widths
    // wrong for their titles.
    const QFontMetrics metrics(font);
    int x = 0;
    for (int i = 0; i < m_commentDictionaryList.size(); ++i) {
        const QString& name = m_commentDictionaryList.at(i).commentName;
        auto* button = new platform::Button(m_commentTypeScrollView->contentView());
        button->setBackgroundColor(QColor(217, 185, 9));
        button->setTitle(name);
        button->setTitleColor(Qt::white);
        button->setTitleFont(font);
        platform::ViewTag::setTag(button, CommentTypeTagBase + i);
        // The title's width plus 16 points of room. A title 30 wide gives a 46-point button, and
        // the next one starts at 50.
        const int width = metrics.horizontalAdvance(name) + 16;
        button->setGeometry(x, 8, width, 27);
        // The strip may already be visible when the answer arrives, and a child added to a visible
        // widget stays hidden until it is shown.
        button->show();
        connect(button, &QAbstractButton::clicked, this, [this, button] { comentButtonAction(button); });
        x += width + 4;
    }
    // Takes off the gap after the last button. Buttons of 46 and 60 leave x at 114, and the
    // content is 110 wide.
    m_commentTypeScrollView->setContentSize(QSizeF(x - 4, 47));
}

void VRTSceneryVideoPlayViewController::comentButtonAction(platform::Button* sender)
{
    Q_UNUSED(sender);
}

// Loads comments of the current camera in one of three ways. First and More append to the list,
// while Switch replaces it. They also differ in what they end: First removes a loading view, More
// stops the refresh control, Switch has no indicator.
void VRTSceneryVideoPlayViewController::requestComments(Load load)
{
    VRTInterfaceArgumentsVizoComments arguments;
    const QString vizoId = m_panvizor.vizoIdText();
    arguments.vizoId = vizoId;
    arguments.pageNum = PageSize;
    // Continues from the last comment held, by its id. With an empty list no id is set, so More
    // then asks for the same comments as a first load.
    if (load == Load::More && !m_vizoCommentList.isEmpty())
        arguments.vizoCommentId = VRTPanvizor::decimalText(m_vizoCommentList.constLast().vizoCommentId);
    QPointer<VRTSceneryVideoPlayViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().vizoCommentsWithArguments(
        arguments,
        [self, load, vizoId](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // Done before the camera check below, so an outdated answer still takes away the
            // indicator that its own request put up.
            if (load == Load::First)
                self->m_commentLoadingViewManager->removeLoadingView();
            else if (load == Load::More)
                self->refreshControl()->endRefreshing();
            if (self->m_panvizor.vizoIdText() != vizoId)
                return; // an answer for the camera before a switch
            // The old comments are cleared only once the new ones are here, so the table does not
            // go blank while waiting. Load::First needs no clearing, as the list is still empty.
            if (load == Load::Switch)
                self->m_vizoCommentList.clear();
            self->m_vizoCommentList.append(result.returnObjectAs<QList<VRTVizoComment>>());
            self->m_commentTableView->reloadData();
        },
        [self, load, vizoId](const platform::Error&) {
            if (!self)
                return;
            if (load == Load::First)
                self->m_commentLoadingViewManager->removeLoadingView();
            // A failed More just ends the refresh without a tip. The tip is for First and Switch,
            // and only while the camera that was asked for is still on show.
            if (load == Load::More)
                self->refreshControl()->endRefreshing();
            else if (self->m_panvizor.vizoIdText() == vizoId)
                self->showTipWithContent(QStringLiteral("评论列表加载失败"));
        });
}

// Loads cameras by the stored coordinates, with no paging: the request carries no position in the
// list. Callers must set m_relevantLatitude and m_relevantLongitude first.
void VRTSceneryVideoPlayViewController::requestRelevantVizos(Load load)
{
    VRTInterfaceArgumentsVizosByLatitudeLongitude arguments;
    arguments.typeCode = RelevantTypeCode;
    arguments.latitude = m_relevantLatitude;
    arguments.longitude = m_relevantLongitude;
    const QString vizoId = m_panvizor.vizoIdText();
    QPointer<VRTSceneryVideoPlayViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().vizosByLatitudeLongitudeWithArguments(
        arguments,
        [self, load, vizoId](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // The same manager serves the comments; this is the second of the two removals that
            // match the two calls in viewDidLoad.
            if (load == Load::First)
                self->m_commentLoadingViewManager->removeLoadingView();
            if (self->m_panvizor.vizoIdText() != vizoId)
                return;
            // As with the comments, a switch replaces the list when the answer arrives, and the
            // reload follows at once so the row count matches the list again.
            if (load == Load::Switch)
                self->m_relevantVizosList.clear();
            self->m_relevantVizosList.append(result.returnObjectAs<QList<VRTPanvizor>>());
            self->m_relevantTableView->reloadData();
        },
        [self, load, vizoId](const platform::Error&) {
            if (!self)
                return;
            if (load == Load::First)
                self->m_commentLoadingViewManager->removeLoadingView();
            if (self->m_panvizor.vizoIdText() == vizoId)
                self->showTipWithContent(QStringLiteral("相关列表加载失败"));
        });
}

// Makes the load-more control on first use, which is the first scroll of the comment table. Its
// valueChanged signal leads through loadingMore to requestComments, whose answer calls
// endRefreshing.
PRRefreshControl* VRTSceneryVideoPlayViewController::refreshControl()
{
    if (!m_refreshControl) {
        m_refreshControl = PRRefreshControl::createLoadMoreRefreshControl();
        connect(m_refreshControl, &PRRefreshControl::valueChanged, this, [this] { loadingMore(); });
        m_commentTableView->addSubview(m_refreshControl);
    }
    return m_refreshControl;
}

void VRTSceneryVideoPlayViewController::loadingMore()
{
    requestComments(Load::More);
}

// Turns the page over to a related camera. A row outside the list is ignored, which also covers a
// tap on a row that is no longer there.
void VRTSceneryVideoPlayViewController::switchToRelevantVizo(int row)
{
    if (row < 0 || row >= m_relevantVizosList.size())
        return;
    // Must come first: the player and both requests read m_panvizor, and answers still on their
    // way for the earlier camera are recognised by comparing ids with it. It is a copy, so it
    // survives the clearing of the related list later.
    m_panvizor = m_relevantVizosList.at(row);
    setTitle(m_panvizor.puName);
    m_videoPlayView->playWithPanvizor(m_panvizor);
    m_introductionLabel->setPlainText(m_panvizor.intro);
    requestComments(Load::Switch);
    // Set before requestRelevantVizos, which reads them; otherwise the list would again show
    // cameras around the earlier one.
    m_relevantLatitude = m_panvizor.latitude;
    m_relevantLongitude = m_panvizor.longitude;
    requestRelevantVizos(Load::Switch);
}

// Opens a storyboard page for the current camera. If the storyboard or the page in it cannot be
// made, the tap does nothing.
void VRTSceneryVideoPlayViewController::zvpStaticsVizoimgButtonAction()
{
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RealTimeLandscape"));
    platform::ViewController* page =
        board ? board->instantiateViewControllerWithIdentifier(QStringLiteral("zvpstacticsVizoImage")) : nullptr;
    if (!page)
        return;
    // Handed over by property name, so the page's class is not needed here, and before the push,
    // so the values are in place when the page comes up.
    page->setProperty("vizoId", m_panvizor.vizoId);
    page->setProperty("vizoName", m_panvizor.puName);
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}

// The provider is a shared instance that may hold values from an earlier share, so title, text,
// pictures and presenting page are all set again before the share starts.
void VRTSceneryVideoPlayViewController::shareButtonAction()
{
    const QString text = shareTextForName(m_panvizor.puName);
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    provider.configureAllSnsValue(m_panvizor.puName, text,
                                  QVariant(GWImageService::imageNamed(QStringLiteral("playericon"))),
                                  ZRAppConfig::shareInstance().sceneryShareURL(), false);
    provider.setShareText(text);
    provider.setShareImage(GWImageService::imageNamed(QStringLiteral("VRTShareIcon")));
    provider.setViewController(this);
    provider.shareSnsInfo(1);
}

int VRTSceneryVideoPlayViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(section);
    // Both tables ask this object. The counts come from the lists that cellForRowAtIndexPath
    // indexes, so a change to a list must be followed by a reload of its table.
    if (tableView == m_commentTableView)
        return int(m_vizoCommentList.size());
    if (tableView == m_relevantTableView)
        return int(m_relevantVizosList.size());
    return 0;
}

platform::TableViewCell* VRTSceneryVideoPlayViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                  const platform::IndexPath& indexPath)
{
    if (tableView == m_commentTableView) {
        auto* cell = static_cast<VRTCommentTableViewCell*>(
            tableView->dequeueReusableCell(VRTCommentTableViewCell::ReuseIdentifier, indexPath));
        const VRTVizoComment& comment = m_vizoCommentList.at(indexPath.row);
        cell->titleLabel()->setText(comment.commentContent);
        // The row shows the number as maskedPhoneNumber returns it, not the raw phoneNum.
        cell->tellLabel()->setText(VRTCommentTableViewCell::maskedPhoneNumber(comment.phoneNum));
        cell->timeLabel()->setText(comment.addTimeString);
        return cell;
    }
    auto* cell = static_cast<VRTRelevantSceneryTableViewCell*>(
        tableView->dequeueReusableCell(VRTRelevantSceneryTableViewCell::ReuseIdentifier, indexPath));
    // Reached for each table other than the comments, so the related cameras are the fallback.
    // at() requires a row within the list.
    const VRTPanvizor& camera = m_relevantVizosList.at(indexPath.row);
    cell->sceneryImageView()->setImageWithURL(QUrl(camera.thumUrl),
                                              VRTSceneryVideoPlayLook::sceneryPicture("scenery_defaultImage"));
    cell->titleLabel()->setText(camera.puName);
    // A missing or non-numeric count becomes 0 through toInt().
    cell->popularityLabel()->setText(QStringLiteral("人气：%1").arg(camera.visittimes.toInt()));
    return cell;
}

std::optional<double> VRTSceneryVideoPlayViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                                 const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

void VRTSceneryVideoPlayViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath)
{
    // The highlight is taken off in both tables, but only a related camera reacts further; a
    // tapped comment does nothing else.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView == m_relevantTableView)
        switchToRelevantVizo(indexPath.row);
}

void VRTSceneryVideoPlayViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // Only the comment table loads more, so scrolling of other views is ignored. The first such
    // scroll also creates the control through refreshControl().
    if (scrollView == m_commentTableView)
        refreshControl()->scrollViewDidScroll();
}

void VRTSceneryVideoPlayViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate)
{
    Q_UNUSED(decelerate);
    // The end of a drag is passed on just like the scrolling above; the control signals
    // valueChanged when more comments are to be loaded.
    if (scrollView == m_commentTableView)
        refreshControl()->scrollViewDidEndDragging();
}
