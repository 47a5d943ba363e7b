/*
 * Shows the programmes of one audio group as a paged table, with a bar button that switches the
 * group on or off as a favourite. viewDidLoad builds the button and the table, then setupRefresh
 * hands the table to a QNPagedList; its pages come back through pageArrived into m_group, from
 * which the row methods read. The group id has to be set before the view loads, since the paging
 * and the favourite query are both skipped while it is empty. m_favourite holds the star's state,
 * which the query and the user's taps both change.
 */
#include "features/audio/QNAudioListController.h"

#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNAudioVod_listCell.h"
#include "platform/AttributedLabel.h"
#include "platform/AttributedText.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNPagedList.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioListController)

QNAudioListController::QNAudioListController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNAudioListController::~QNAudioListController() = default;

// Falls back to 0 while there is no paging, which is the case before the view loads and after a
// load with an empty group id.
int QNAudioListController::start() const
{
    return m_paging ? m_paging->start() : 0;
}

int QNAudioListController::count() const
{
    return QNPagedList::PageSize;
}

bool QNAudioListController::isEnd() const
{
    return m_paging && m_paging->isEnd();
}

void QNAudioListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));

    auto* container = new QWidget;
    container->resize(44, 44);
    m_rightBtn = new platform::Button(container);
    m_rightBtn->setObjectName(QStringLiteral("starButton"));
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang")));
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang-_press")),
                         platform::ControlState::Highlighted);
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_yishoucang_press")),
                         platform::ControlState::Selected);
    // Centred on (32, 22) of its 44 × 44 container.
    m_rightBtn->setGeometry(32 - 18, 22 - 18, 36, 36);
    connect(m_rightBtn, &QAbstractButton::clicked, this, &QNAudioListController::collectionAction);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, this));

    // The first call creates the table, which has to exist before the layout below:
    // viewWillLayoutSubviews returns early without one.
    tableView()->show();
    viewWillLayoutSubviews();
    setupRefresh();
    // Comes after the button is made, because the answer marks m_rightBtn as selected.
    isfavorite();
}

platform::TableView* QNAudioListController::tableView()
{
    // m_tableView is a QPointer, so it turns null when the table is deleted, and the next call
    // then builds a new one.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    return m_tableView;
}

void QNAudioListController::viewWillLayoutSubviews()
{
    if (!m_tableView)
        return;
    // Nothing under the bars.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // With a view 800 high and bars of 64 the table gets 736. The max keeps the height at 0 when
    // the view is still shorter than the bars.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNAudioListController::setupRefresh()
{
    // Without a group id m_paging stays null, and start() and isEnd() answer 0 and false.
    if (m_group_id.isEmpty())
        return;
    QNPagedList::Options options;
    options.modulePath = QStringLiteral("audio/vod_list");
    options.fields = {{QStringLiteral("group_id"), m_group_id}};
    options.listKey = QStringLiteral("audios");
    options.failureHint = QNUserTool::userDesp();
    options.endTip = QNUserTool::listBottomTipByFlag(0);
    // The page callback captures this without a guard, so the paging must not call back once the
    // controller is gone.
    m_paging = new QNPagedList(
        tableView(), options,
        [this](const QJsonObject& data, const QJsonArray& records, bool replace) {
            pageArrived(data, records, replace);
        },
        {}, this);
    m_paging->setupRefresh(true);
}

// Turns one page of the answer into rows. If the first page brings 10 records, childs holds 10; a
// further page of 10 with replace false makes 20; a refresh clears them and starts again at the
// size of its own page. m_group itself survives a refresh, so whoever got it from group() sees the
// rows change.
void QNAudioListController::pageArrived(const QJsonObject& data, const QJsonArray& records, bool replace)
{
    if (replace && !m_group) {
        // Has to be assigned before tableHeaderView() runs, which takes the picture and the
        // description from m_group.
        m_group = std::make_shared<QNAudioGroupModel>(data);
        tableView()->setTableHeaderView(tableHeaderView());
    }
    if (!m_group)
        return; // a later page cannot come before the first
    // Also drops any childs the group built from this same answer, so that the records below are
    // not added to them.
    if (replace)
        m_group->childs.clear();
    for (const QJsonValue& record : records)
        m_group->append(std::make_shared<QNAudioVod_listModel>(record.toObject()));
}

// Lays the header out by hand from top to bottom, each frame starting from the bottom of the one
// before. For a width of 400 and a text 40 high, the picture ends at 175, the label runs from 187
// to 227, the line is at 239 and the header is 239.5 high.
QWidget* QNAudioListController::tableHeaderView()
{
    const double W = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    auto* picture = new platform::ImageView(header);
    picture->setObjectName(QStringLiteral("groupPicture"));
    // 0.0625 * 7 is 7/16 of the width.
    const QRectF pictureFrame(0, 0, W, W * 0.0625 * 7);
    platform::ViewFrame::setFrame(picture, pictureFrame);
    picture->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(m_group ? m_group->group_pic : QString())),
                             QNImageExtension::imageWithName(QStringLiteral("default")),
                             platform::ImageLoader::RefreshCached);
    auto* label = new platform::AttributedLabel(header);
    label->setObjectName(QStringLiteral("groupDescription"));
    const platform::AttributedText text(m_group ? m_group->group_desp() : QString(),
                                        platform::systemFont(W >= 414 ? 16 : 15), QColor(0x99, 0x99, 0x99), 4);
    label->setAttributedText(text);
    // The text is measured at W - 16, the label's own width; change one without the other and the
    // height no longer fits the wrapped text.
    const QRectF labelFrame(8, pictureFrame.bottom() + 12, W - 16, text.heightForWidth(W - 16));
    platform::ViewFrame::setFrame(label, labelFrame);
    auto* line = new QWidget(header);
    const QRectF lineFrame(0, labelFrame.bottom() + 12, W, 0.5);
    platform::ViewFrame::setFrame(line, QRectF(lineFrame.x(), lineFrame.y(), W, 1));
    platform::ViewColors::setBackgroundColor(line, QColor(0xc8, 0xc7, 0xcc));
    // Ends half a point below the top of the line, although the line widget is 1 high.
    platform::ViewFrame::setFrame(header, QRectF(0, 0, W, lineFrame.bottom()));
    return header;
}

void QNAudioListController::isfavorite()
{
    if (!QNUserTool::isLogin() || m_group_id.isEmpty())
        return;
    // The answer may come after the controller is gone; the QPointer is then null and the answer
    // is dropped.
    QPointer<QNAudioListController> self(this);
    // m_favourite.query() is evaluated while the callback is built, before the request goes out.
    // Its value returns to answer(), which decides whether this answer still counts.
    QNAudioFavoriteRequests::isFavorite(m_group_id, QStringLiteral("2"), this, [self, query = m_favourite.query()](bool favourite) {
        if (self && self->m_favourite.answer(query, favourite) && favourite && self->m_rightBtn)
            self->m_rightBtn->setSelected(true);
    });
}

// Changes the state and the star first and sends the request afterwards, with no callback. From an
// unmarked group, was is false, so the state and the star turn on and edit gets true.
void QNAudioListController::collectionAction()
{
    // A tap while logged out leads to the login and changes nothing here, so the user has to tap
    // again afterwards.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (m_group_id.isEmpty())
        return;
    const bool was = m_favourite.isOn();
    m_favourite.set(!was);
    if (m_rightBtn)
        m_rightBtn->setSelected(!was);
    // Group ids go with "2" here and in isfavorite, while QNAudioPageView2Controller sends audio
    // ids with "1".
    QNAudioFavoriteRequests::edit({m_group_id}, !was, QStringLiteral("2"));
}

int QNAudioListController::numberOfRowsInSection(platform::TableView*, int)
{
    // No rows until the first page has made the group; after that, row i is entry i of childs.
    return m_group ? int(m_group->childs.size()) : 0;
}

platform::TableViewCell* QNAudioListController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath)
{
    QNAudioVod_listCell* cell = QNAudioVod_listCell::cellWithTableView(tableView);
    if (m_group)
        cell->setModel(m_group->child<QNAudioVod_listModel>(indexPath.row));
    return cell;
}

std::optional<double> QNAudioListController::heightForRowAtIndexPath(platform::TableView*,
                                                                     const platform::IndexPath& indexPath)
{
    // The raw pointer is needed just for this call, during which the shared pointer it comes from
    // is still alive.
    return QNAudioVod_listCell::heightWithContent(m_group ? m_group->child<QNAudioVod_listModel>(indexPath.row).get()
                                                          : nullptr);
}

void QNAudioListController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                    const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<QNAudioVod_listModel> entry =
        m_group ? m_group->child<QNAudioVod_listModel>(indexPath.row) : nullptr;
    platform::NavigationController* navigation = navigationController();
    if (!entry || !navigation)
        return;
    // The pager passes these values on to its pages in its own viewDidLoad, so they are set before
    // the push. The description is the group's, the id and the name are the row's.
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(entry->ID);
    pager->setGroup_desp(m_group->group_desp());
    pager->setAudio_name(entry->name);
    navigation->pushViewController(pager, true);
}
