/*
 * Shows a table of sample programmes made on the spot and does its own paging with a refresh
 * header and footer. A pull runs refresh, which empties m_audios and resets m_start; loading more
 * moves m_start on by m_count; both then queue loadAudiosList, which appends items, rebuilds the
 * header and reloads the table. The first item feeds the table's header, so row r shows item r +
 * 1, and each row method has to keep that shift.
 */
#include "features/audio/QNAudioListViewController.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioListCell.h"
#include "features/audio/QNAudioSample.h"
#include "platform/AttributedLabel.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

#include <QLabel>
#include <QTimer>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioListViewController)

namespace {

// Shared by the row separators and the line under the header, so that the two match.
const QColor audioListSeparatorColor(0xce, 0xce, 0xce);

} // namespace

QNAudioListViewController::QNAudioListViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

platform::TableView* QNAudioListViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    return m_tableView;
}

void QNAudioListViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    // Creates the table, without which the layout call that follows would return early.
    tableView();
    viewWillLayoutSubviews();
    // Read once here, so setIsBroadcast has to come before the view loads to affect the button.
    // The cells read the flag again each time they are filled.
    if (!m_isBroadcast) {
        navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemInContainer(
            QStringLiteral("nav_icon_shoucang"), QStringLiteral("nav_icon_shoucang-_press"), this,
            [this] { collectionAction(); }));
    }
    setupTableView();
    setupRefresh();
}

void QNAudioListViewController::viewWillLayoutSubviews()
{
    // Screen-sized, below the bars over the page.
    if (!m_tableView)
        return;
    const QSize screen = platform::Screen::mainScreen().size();
    const int top = topLayoutGuideLength();
    // On a screen 800 high with a top guide of 64 the table is 736 high.
    m_tableView->setGeometry(0, top, screen.width(), screen.height() - top);
}

void QNAudioListViewController::setupTableView()
{
    // Going through tableView() makes sure the table exists, which lets the next lines use
    // m_tableView directly.
    platform::ViewColors::setBackgroundColor(tableView()->viewport(), QColor(0xee, 0xee, 0xee));
    m_tableView->setSeparatorColor(audioListSeparatorColor);
    m_tableView->setSeparatorInset(7, 7);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
}

// Attaches both controls before starting the first refresh: the last line looks up the header, and
// refresh() looks up the footer. Nothing else in this class starts the first load.
void QNAudioListViewController::setupRefresh()
{
    platform::RefreshHeader::attach(tableView(), [this] { refresh(); });
    platform::RefreshFooter::attach(tableView(), [this] { loadMore(); });
    platform::RefreshHeader::of(tableView())->beginRefreshing();
}

// Puts the paging back to its beginning. The footer is shown again because loadAudiosList hides it
// once the list is complete.
void QNAudioListViewController::refresh()
{
    m_audios.clear();
    m_start = 0;
    m_count = 3;
    m_isLast = false;
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(tableView()))
        footer->setVisible(true);
    // A zero timer runs the load after the current event has been handled, so the control's action
    // has returned before endRefreshing is called on it. With this as context object, the call is
    // dropped if the controller is deleted first.
    QTimer::singleShot(0, this, &QNAudioListViewController::loadAudiosList);
}

void QNAudioListViewController::loadMore()
{
    // Moves on before loading: after the first load of items 0 to 2, m_start becomes 3 and items 3
    // to 5 follow.
    m_start += m_count;
    QTimer::singleShot(0, this, &QNAudioListViewController::loadAudiosList);
}

// Appends the items from m_start up to, but not including, m_start + m_count, then brings the
// whole table up to date. The items have to be in m_audios before the header is built, because it
// shows the first of them.
void QNAudioListViewController::loadAudiosList()
{
    for (int i = m_start; i < m_start + m_count; ++i)
        m_audios.append(std::make_shared<QNAudio>(QNAudioSample::listItem(i)));
    platform::TableView* table = tableView();
    table->setTableHeaderView(tableHeaderView());
    table->reloadData();
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(table))
        header->endRefreshing();
    platform::RefreshFooter* footer = platform::RefreshFooter::of(table);
    if (footer)
        footer->endRefreshing();
    // Loads of three give 3, 6 and 9 items, which stay below the limit; the fourth gives 12 and
    // completes the list. The empty footer view also replaces an end label left from before a
    // refresh.
    if (m_audios.size() <= 10) {
        table->setTableFooterView(new QWidget);
        return;
    }
    m_isLast = true;
    if (footer)
        footer->setVisible(false);
    table->setTableFooterView(tableFooterView());
}

QWidget* QNAudioListViewController::tableHeaderView()
{
    const double W = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    // QList::first() must not be called on an empty list, so an empty one gets a bare white
    // header.
    if (m_audios.isEmpty())
        return header;
    const QNAudio& first = *m_audios.first();
    auto* picture = new platform::ImageView(header);
    picture->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(first.pic_url)),
                             GWImageService::imageNamed(QStringLiteral("video_default-picture01")),
                             platform::ImageLoader::RefreshCached);
    // W is a double, so the division keeps its fraction; a width of 320 gives a picture 140 high.
    const QRectF pictureFrame(0, 0, W, W * 7 / 16);
    platform::ViewFrame::setFrame(picture, pictureFrame);
    auto* label = new platform::AttributedLabel(header);
    const platform::AttributedText text(first.desc, platform::systemFont(W >= 414 ? 16 : 15), QColor(0x99, 0x99, 0x99),
                                        4);
    label->setAttributedText(text);
    label->setObjectName(QStringLiteral("QNAudioListDescription"));
    const QRectF labelFrame(8, pictureFrame.bottom() + 12, W - 16, text.heightForWidth(W - 16));
    platform::ViewFrame::setFrame(label, labelFrame);
    auto* line = new QWidget(header);
    platform::ViewColors::setBackgroundColor(line, audioListSeparatorColor);
    // Half a point is drawn as one pixel.
    platform::ViewFrame::setFrame(line, QRectF(0, labelFrame.bottom() + 12, W, 1));
    // With a width of 320 and a text 40 high, the label runs from 152 to 192, the line is at 204
    // and the header is 204.5 high.
    platform::ViewFrame::setFrame(header, QRectF(0, 0, W, labelFrame.bottom() + 12 + 0.5));
    return header;
}

// Makes the label that closes a complete list, across the full screen width. loadAudiosList hands
// it to the table once there are more than 10 items.
QWidget* QNAudioListViewController::tableFooterView()
{
    auto* label = new QLabel(QNUserTool::listBottomTipByFlag(0));
    label->resize(platform::Screen::mainScreen().width(), 44);
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: lightgray; background: transparent;"));
    return label;
}

void QNAudioListViewController::collectionAction()
{
    QNHUD::showHint(QStringLiteral("开发中"));
}

int QNAudioListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // 12 items give 11 rows, as the first is in the header. An empty list would give -1, which the
    // max turns into 0; the cast gives both arguments of std::max the same type.
    return std::max(0, int(m_audios.size()) - 1);
}

platform::TableViewCell* QNAudioListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNAudioListCell* cell = QNAudioListCell::cellWithTableView(tableView);
    cell->setIsBroadcast(m_isBroadcast);
    // value() returns a null pointer for an index beyond the list instead of asserting as at()
    // does.
    cell->setAudio(m_audios.value(indexPath.row + 1));
    return cell;
}

std::optional<double> QNAudioListViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    // Uses the same shift by one as the cell, so that a row's height belongs to the item it shows.
    return QNAudioListCell::heightWithContent(m_audios.value(indexPath.row + 1).get());
}

void QNAudioListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<QNAudio> audio = m_audios.value(indexPath.row + 1);
    // Only an item with an id has a detail to open.
    if (!audio || audio->category_id.isEmpty())
        return;
    // The item's category_id is what the opened page receives as its audio_id.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNAudioPageViewController"), {},
                                                               {{QStringLiteral("audio_id"), audio->category_id}}),
                                       true);
}
