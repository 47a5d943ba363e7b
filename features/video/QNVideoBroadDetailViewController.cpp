/*
 * Loads one live channel, plays it in a view at the top of the page and shows its details in a
 * table with a single row. reloadDataSource() drives the work through hooks that a subclass can
 * override: willLoad(), then didLoad() with the result, then liveAnswered() for an accepted
 * answer. That last step turns the JSON into a detail model held by a shared pointer, which the
 * player view and the cell both receive. The pointer is null until the first accepted answer, so
 * sharing and the coupon tip check it.
 */
#include "features/video/QNVideoBroadDetailViewController.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVideoDetailCell.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoBroadDetailViewController)

QNVideoBroadDetailViewController::QNVideoBroadDetailViewController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("视频播放"));
}

QNVideoBroadDetailViewController::~QNVideoBroadDetailViewController()
{
    // The tip is shown in the key window, not in the page's view, so it would not go away with the
    // page by itself. The pointer is null when no tip exists, and the delete then does nothing.
    delete m_couponView.data();
}

// Fits a live answer into the detail model, where some fields have other names: "program_name"
// becomes video_name, the stream address in "live" becomes vod, and a programme's "name" becomes
// its title. A missing "program_list" reads as an empty array and gives no programmes.
QNVideoDetailModel QNVideoBroadDetailViewController::detailOfLive(const QJsonObject& data)
{
    QNVideoDetailModel model;
    model.video_name = QNJsonText::read(data, QLatin1String("program_name"));
    model.pic = QNJsonText::read(data, QLatin1String("pic"));
    model.vod = QNJsonText::read(data, QLatin1String("live"));
    model.channel_name = QNJsonText::read(data, QLatin1String("channel_name"));
    model.plays = QNJsonText::read(data, QLatin1String("plays"));
    model.coupon_id = QNJsonText::read(data, QLatin1String("coupon_id"));
    model.coupon_name = QNJsonText::read(data, QLatin1String("coupon_name"));
    model.coupon_pic = QNJsonText::read(data, QLatin1String("coupon_pic"));
    model.coupon_validity = QNJsonText::read(data, QLatin1String("coupon_validity"));
    for (const QJsonValue& entry : data.value(QLatin1String("program_list")).toArray()) {
        const QJsonObject programme = entry.toObject();
        QNVideoProgramModel item;
        item.title = QNJsonText::read(programme, QLatin1String("name"));
        item.time = QNJsonText::read(programme, QLatin1String("time"));
        // Only a status of 1 marks a programme as on air; any other value gives false.
        item.isPlaying = QNJsonText::read(programme, QLatin1String("status")).integerValue() == 1;
        model.programArray.append(item);
    }
    model.type = 0;
    return model;
}

QNVideoDetailPlayView* QNVideoBroadDetailViewController::headerView()
{
    // Made on first use and kept, with this page as its delegate from the start, so later callers
    // get the same view.
    if (!m_headerView) {
        m_headerView = new QNVideoDetailPlayView(view());
        m_headerView->setType(1);
        m_headerView->setDelegate(this);
    }
    return m_headerView;
}

void QNVideoBroadDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    const int W = platform::Screen::mainScreen().width();
    QNVideoDetailPlayView* player = headerView();
    // The picture's height is 0.625 of its width, cut to a whole number: a width of 375 gives
    // 234.375 and so 234.
    player->setGeometry(0, 20, W, int(W * 0.625));
    player->show();
    // The + 1 is needed because QRect::bottom() is the last line inside the rectangle. With y 20
    // and height 234 the table starts at 254, and on a page 667 high it gets 413. The max below
    // keeps a short page from giving a negative height.
    const int top = player->geometry().bottom() + 1;
    m_tableView = QNVideoDetailCell::detailTable(page, QRect(0, top, W, std::max(0, page->height() - top)), this, this);
    // Sent once the player view and the table exist, since the answer fills both.
    reloadDataSource();
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/play")),
                            {{QStringLiteral("id"), m_channel_id}, {QStringLiteral("type"), QStringLiteral("1")}}, {},
                            {});
}

void QNVideoBroadDetailViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void QNVideoBroadDetailViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void QNVideoBroadDetailViewController::reloadDataSource()
{
    willLoad();
    // The answer can outlive the page, so the handlers hold a guarded pointer that turns null when
    // the page is deleted.
    QPointer<QNVideoBroadDetailViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/live_detail")),
        {{QStringLiteral("channel_id"), m_channel_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            // The hook runs for accepted and refused answers alike, and before the hint or the
            // data appears, so a subclass can take down its loading sign first.
            self->didLoad(QNNetworkEngine::isAcceptedAnswer(answer));
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->liveAnswered(answer.value(QLatin1String("data")).toObject());
        },
        [self](const platform::Error&) {
            // Only the hook needs the page; the hint does not use it and is shown either way.
            if (self)
                self->didLoad(false);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNVideoBroadDetailViewController::liveAnswered(const QJsonObject& data)
{
    // Each answer makes a new model instead of changing the old one, so whoever still holds the
    // earlier pointer keeps it unchanged.
    m_model = std::make_shared<QNVideoDetailModel>(detailOfLive(data));
    headerView()->setData(m_model);
    headerView()->playContentURL(m_model->vod);
    // The cell takes m_model when it is filled, so the table is reloaded after the model was
    // replaced.
    if (m_tableView)
        m_tableView->reloadData();
}

bool QNVideoBroadDetailViewController::videoDetailPlayView(int tag)
{
    if (tag == 0) {
        // The player is a shared instance that outlives the page, so leaving the page would not
        // stop it.
        QNVideoPlayTool::sharedInstance()->stop();
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    } else if (tag == 2 && m_model) {
        // No login needed here.
        const QString text =
            QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->video_name) + QNUserTool::shareUrl();
        QNUserTool::shareBy(this, m_model->video_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                            QString(), 1, false);
    }
    return true;
}

bool QNVideoBroadDetailViewController::videoDetailPlayViewFull(QNVideoDetailPlayView* view)
{
    // Passes on the model held by the view that was tapped, or null when there is no view.
    QNVideoDetailFullController::presentFrom(this, this, view ? view->data() : nullptr);
    return true;
}

bool QNVideoBroadDetailViewController::videoDetailFullController()
{
    headerView()->play();
    return true;
}

// The cell argument is not used, so QNVideoBroadDetailController can call this with null from its
// own coupon button. The point is in the key window's coordinates, where the tip is placed.
bool QNVideoBroadDetailViewController::videoDetailCellCoupon(QNVideoDetailCell*, const QPointF& windowPoint)
{
    if (!m_model)
        return true;
    // Keeps at most one tip: an earlier one is deleted before the next is shown.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, m_model->coupon_pic, m_model->coupon_name,
                                                      m_model->coupon_validity);
    if (m_couponView)
        connect(m_couponView, &platform::Control::touchUpInside, this, [this] { clickedCoupon(); });
    return true;
}

void QNVideoBroadDetailViewController::clickedCoupon()
{
    // The tip may already have gone when this runs, so it is checked apart from the model, and the
    // coupon can open without it.
    if (m_couponView)
        m_couponView->removeFromSuperview();
    if (m_model)
        QNVideoCouponView::openCoupon(this, m_model->coupon_id, 0);
}

platform::MoviePlayer* QNVideoBroadDetailViewController::videoDetailCellPlayer(QNVideoDetailCell*)
{
    // The cell gets the same shared player that videoDetailPlayView() stops on the way out.
    return QNVideoPlayTool::sharedInstance();
}

int QNVideoBroadDetailViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // One row carries the whole channel. It is there before the answer too, when the cell is
    // handed a null model.
    return 1;
}

platform::TableViewCell* QNVideoBroadDetailViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                 const platform::IndexPath&)
{
    QNVideoDetailCell* cell = QNVideoDetailCell::cellWithTableView(tableView);
    cell->setIsBroadcast(true);
    cell->setData(m_model);
    cell->setDelegate(this);
    return cell;
}

std::optional<double> QNVideoBroadDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                const platform::IndexPath&)
{
    // Measured from the same model that the cell is given, so height and content change together
    // on a reload.
    return QNVideoDetailCell::heightWithContent(m_model.get());
}
