/*
 * Shows a group's videos in a paged table and lets the user collect the group. viewDidLoad builds
 * the button and the table and starts a QNPagedList, whose handler fills m_group; the table's data
 * source methods, the header and the page pushed by a tapped row all read from there. The
 * collected mark is separate state in m_favourite, set by the answer to isfavorite and by taps in
 * collectionAction. videoType has to be set before the view loads, because the list request takes
 * its value at that moment.
 */
#include "features/video/QNVideoListViewController.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVideoListCell.h"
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
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNPagedList.h"

// Registers the controller under its class name; the Q_INVOKABLE constructor lets Qt's meta-object
// system create it without the type being named.
PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoListViewController)

QNVideoListViewController::QNVideoListViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNVideoListViewController::~QNVideoListViewController() = default;

void QNVideoListViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    // Starts with an empty group, so the table has no rows until the first page has answered.
    m_group = QNVideoGroupModel();

    auto* container = new QWidget;
    container->setFixedSize(44, 44);
    m_rightBtn = new platform::Button(container);
    m_rightBtn->setObjectName(QStringLiteral("favouriteButton"));
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang")));
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang-_press")),
                         platform::ControlState::Highlighted);
    m_rightBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_yishoucang_normal")),
                         platform::ControlState::Selected);
    // Centred 10 points right of the container's middle.
    m_rightBtn->setGeometry(32 - 18, 22 - 18, 36, 36);
    connect(m_rightBtn, &QAbstractButton::clicked, this, &QNVideoListViewController::collectionAction);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, this));

    // The getter creates the table. It has to run before the layout call below, which returns
    // early without a table, and before m_tableView is handed to the pager.
    tableView()->show();
    viewWillLayoutSubviews();
    QNPagedList::Options options;
    options.modulePath = QStringLiteral("video/play_list");
    // The id is copied into the options here, so a later setVideoType does not change what the
    // pager asks for, whereas isfavorite and collectionAction read m_videoType each time they run.
    options.fields = {{QStringLiteral("group_id"), m_videoType}};
    options.listKey = QStringLiteral("video_list");
    options.advance = QNPagedList::Advance::ByRecords;
    options.endOfList = QNPagedList::EndOfList::FooterHiddenWithTip;
    options.failureHint = QNUserTool::userDesp();
    options.endTip = QNUserTool::listBottomTipByFlag(0);
    m_paging = new QNPagedList(
        m_tableView, options,
        [this](const QJsonObject& data, const QJsonArray& records, bool replace) {
            // When replace is set, the answer takes the place of the whole group; otherwise its
            // records are only appended. With 20 rows loaded, a replacing answer of 10 leaves 10
            // rows, and the next page of 10 makes 20 again. Clearing here rather than when the
            // request starts is what keeps the old rows visible meanwhile.
            if (replace) {
                m_group.group_id = QNJsonText::read(data, QLatin1String("group_id"));
                m_group.group_name = QNJsonText::read(data, QLatin1String("group_name"));
                m_group.group_url = QNJsonText::read(data, QLatin1String("group_pic"));
                m_group.group_desp = QNJsonText::read(data, QLatin1String("group_desp"));
                m_group.childs.clear();
            }
            // The records are held by shared pointer, so a praise counted on one in a row is still
            // there when that row is scrolled away and filled again.
            for (const QJsonValue& record : records)
                m_group.append(std::make_shared<QNVideo>(record.toObject()));
            // The header is built from m_group and its height depends on the description, so this
            // must follow the assignments above. It runs for appended pages too, each time with a
            // new header widget.
            if (m_tableView)
                m_tableView->setTableHeaderView(tableHeaderView());
        },
        {}, this);
    m_paging->setupRefresh(true);
    // Independent of the list request: the two answers may arrive in either order, since one fills
    // m_group and the other m_favourite.
    isfavorite();
}

// Also called directly from viewDidLoad, hence the check for a missing table. Inside a navigation
// controller the table starts below the status and navigation bars, otherwise at 0; the height is
// held at 0 or more for a view shorter than the bars.
void QNVideoListViewController::viewWillLayoutSubviews()
{
    if (!m_tableView)
        return;
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

platform::TableView* QNVideoListViewController::tableView()
{
    // Created once and then returned as is; the table is a child of view(), and the QPointer turns
    // null if it is destroyed with it.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    return m_tableView;
}

// Builds a new, parentless widget on each call, stacked from top to bottom. With W = 375 the
// picture is 164.06 high and the description starts at 176.06; a description 40 high puts the line
// at 228.06 and makes the header 228.56 high.
QWidget* QNVideoListViewController::tableHeaderView()
{
    const double W = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    auto* picture = new platform::ImageView(header);
    picture->setObjectName(QStringLiteral("groupPicture"));
    platform::ViewFrame::setFrame(picture, QRectF(0, 0, W, W * 7 / 16));
    picture->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(m_group.group_url)),
                             GWImageService::imageNamed(QStringLiteral("default")),
                             platform::ImageLoader::RefreshCached);
    auto* label = new platform::AttributedLabel(header);
    label->setObjectName(QStringLiteral("groupDescription"));
    label->setAttributedText(platform::AttributedText(m_group.group_desp, platform::systemFont(W >= 414 ? 16 : 15),
                                                      QColor(0x99, 0x99, 0x99), 4));
    const double labelWidth = W - 16;
    // An empty description gets height 0, but the 12 points above and below it remain.
    platform::ViewFrame::setFrame(label,
                                  QRectF(8, W * 7 / 16 + 12, labelWidth,
                                         m_group.group_desp.isEmpty() ? 0 : label->heightForWidth(int(labelWidth))));
    auto* line = new QWidget(header);
    // Read back from the label, so the label's frame has to be set first.
    const double lineY = platform::ViewFrame::frame(label).bottom() + 12;
    platform::ViewColors::setBackgroundColor(line, QColor(0xce, 0xce, 0xce));
    platform::ViewFrame::setFrame(line, QRectF(0, lineY, W, 1));
    platform::ViewFrame::setFrame(header, QRectF(0, 0, W, lineY + 0.5));
    return header;
}

void QNVideoListViewController::isfavorite()
{
    if (!QNUserTool::isLogin())
        return;
    // The answer can arrive after the page is gone; the guarded pointer is null then and the
    // handler does nothing.
    QPointer<QNVideoListViewController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("video_id"), m_videoType},
                             {QStringLiteral("type"), QStringLiteral("2")}},
                            [self, query = m_favourite.query()](const QJsonObject& answer) {
                                if (!self)
                                    return;
                                // A missing "data" or "status" reads as 0, which means not
                                // collected; the conversion through QVariant accepts both the
                                // number 1 and the text "1".
                                const QJsonValue status =
                                    answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
                                const bool favourite = status.toVariant().toInt() == 1;
                                // answer() has to stay first in this condition: it must receive a
                                // negative status too, and && would skip it behind a false
                                // favourite. The button changes only when answer() accepts the
                                // token taken at sending; a negative answer leaves the button as
                                // it is.
                                if (self->m_favourite.answer(query, favourite) && favourite && self->m_rightBtn)
                                    self->m_rightBtn->setSelected(true);
                            },
                            {});
}

// Switches state and button at once and sends the request afterwards without handlers, so a failed
// request does not switch them back.
void QNVideoListViewController::collectionAction()
{
    if (!QNUserTool::isLogin()) {
        // This tap ends with the login and collects nothing itself.
        QNUserTool::login(this);
        return;
    }
    if (m_videoType.isEmpty())
        return;
    // Read before set(), because the button and the request both depend on the old state. A group
    // not yet collected is switched on and sent with "type" "0"; a collected one is switched off
    // and sent with "1". Here "flag" "2" tells the kind, which isfavorite sends as "type".
    const bool was = m_favourite.isOn();
    m_favourite.set(!was);
    if (m_rightBtn)
        m_rightBtn->setSelected(!was);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("ids"), m_videoType},
                             {QStringLiteral("type"), was ? QStringLiteral("1") : QStringLiteral("0")},
                             {QStringLiteral("flag"), QStringLiteral("2")}},
                            {}, {});
}

int QNVideoListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_group.childs.size());
}

platform::TableViewCell* QNVideoListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNVideoListCell* cell = QNVideoListCell::cellWithTableView(tableView);
    // The cell ignores a null record, and heightForRowAtIndexPath gives such a row height 0.
    cell->setData(m_group.child<QNVideo>(indexPath.row));
    return cell;
}

std::optional<double> QNVideoListViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    // The raw pointer is used only during this call, while the temporary shared pointer still
    // keeps the record alive.
    return QNVideoListCell::heightWithContent(m_group.child<QNVideo>(indexPath.row).get());
}

void QNVideoListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // Done before the checks below, so the row does not stay selected when no page can be pushed.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<QNVideo> video = m_group.child<QNVideo>(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    if (!video || !navigation)
        return;
    navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                                           {{QStringLiteral("video_id"), video->video_id},
                                                            {QStringLiteral("group_desp"), m_group.group_desp},
                                                            {QStringLiteral("video_name"), video->videoName}}),
                                   true);
}
