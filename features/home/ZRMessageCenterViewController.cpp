/*
 * Shows the stored push messages in a table whose data source and delegate are the page itself.
 * The rows are backed by a list of store keys; each message is fetched from the store by its key
 * when a cell is filled or tapped. The key list is replaced as a whole by a refresh, which runs
 * when the page is about to appear and when the refresh notification arrives. Deleting a row
 * changes the store first, then the key list, then the table, and after that the choice between
 * table and empty picture is made again.
 */
#include "features/home/ZRMessageCenterViewController.h"

#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRMessageCenterViewController)

namespace zrmessagecenter {

const QString RefreshNotification = QStringLiteral("NSNotification_RefreshV7MessageCenter");
const QString CellIdentifier = QStringLiteral("cell");
// Also the height of both labels in a row, and the separator in makeCell is placed to end at it,
// so a change here needs the 47.5 there changed too.
constexpr double RowHeight = 48;

// Returns a reference to one function-local static, so setNowProvider can replace the clock and
// the cells filled afterwards use the new one, on whichever instance of the page.
std::function<QDateTime()>& nowProvider()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

// Used both for the labels and for measuring the time text; the time label's width fits only while
// the two agree.
QFont font14()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

// Builds an empty row. The labels get no geometry here because their widths depend on the text;
// cellForRowAtIndexPath finds them again by tag and lays them out on every use.
platform::TableViewCell* makeCell(const QString& identifier)
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Value1, identifier);
    cell->setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(cell->contentView(), Qt::white);
    auto* time = new QLabel(cell->contentView());
    time->setFont(font14());
    platform::ViewColors::setTextColor(time, Qt::gray);
    platform::ViewTag::setTag(time, ZRMessageCenterViewController::TimeLabelTag);
    auto* message = new QLabel(cell->contentView());
    message->setFont(font14());
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::ViewTag::setTag(message, ZRMessageCenterViewController::MessageLabelTag);
    auto* line = new QWidget(cell->contentView());
    platform::ViewColors::setBackgroundColor(line, QColor(212, 224, 233));
    // toAlignedRect rounds outwards to whole pixels: from 47.5 to 48 becomes y 47 with height 1,
    // the last pixel row of the 48 high cell.
    line->setGeometry(QRectF(0, 47.5, platform::Screen::mainScreen().width(), 0.5).toAlignedRect());
    return cell;
}

} // namespace zrmessagecenter

ZRMessageCenterViewController::ZRMessageCenterViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRMessageCenterViewController::~ZRMessageCenterViewController() = default;

// An empty function restores the system clock; storing it as it is would make the next call from a
// cell throw std::bad_function_call.
void ZRMessageCenterViewController::setNowProvider(std::function<QDateTime()> now)
{
    zrmessagecenter::nowProvider() = now ? std::move(now) : [] { return QDateTime::currentDateTime(); };
}

QStringList ZRMessageCenterViewController::readMessPlist()
{
    return ZRPushMessageStore::messageKeys();
}

// Fetches the message behind a row, or nothing for a row out of range or a key the store can't
// turn into a message. In the second case it also queues the removal of that row, so callers only
// have to cope with the missing value.
std::optional<ZRHomePageAppItemInfo> ZRMessageCenterViewController::messageAt(int row)
{
    if (row < 0 || row >= m_keys.size())
        return std::nullopt;
    const QString key = m_keys.at(row);
    std::optional<ZRHomePageAppItemInfo> message = ZRPushMessageStore::message(key);
    if (!message) {
        // Taken out once the table is done with the current pass.
        QMetaObject::invokeMethod(
            this,
            [this, key] {
                // Rows may have moved since the call was queued, so the key is looked up again: a
                // key seen at row 3 is at row 2 once row 1 has been deleted. If the key is already
                // gone, or its message can now be read, nothing is removed. This also makes
                // several queued removals of one key harmless.
                const int at = int(m_keys.indexOf(key));
                if (at < 0 || ZRPushMessageStore::message(key))
                    return;
                // The key goes before the table is told, so that numberOfRowsInSection already
                // gives the smaller count.
                m_keys.removeAt(at);
                m_tableView->deleteRowsAtIndexPaths({platform::IndexPath{0, at}});
                showEmptyState(m_keys.isEmpty());
            },
            Qt::QueuedConnection);
    }
    return message;
}

// The record time is parsed with the same format as the store's keys; text in another format
// counts as unusable and gets the fixed date.
QString ZRMessageCenterViewController::timeTextOf(const ZRHomePageAppItemInfo& message, const QDateTime& now)
{
    QDateTime date = QDateTime::fromString(message.recordTime, ZRPushMessageStore::KeyFormat);
    if (message.recordTime.isEmpty() || !date.isValid())
        date = QDateTime(QDate(2015, 11, 4), QTime(0, 0));
    return PubFunction::calculateTimeIntervalWithFromDate(date, now);
}

void ZRMessageCenterViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const int width = platform::Screen::mainScreen().width();
    const int height = platform::Screen::mainScreen().height();

    // The empty picture and its text are made before the table and lie beneath it, as later
    // siblings are stacked on top; they can be seen only while the table is hidden.
    m_emptyImgView = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("MessageCenter_Empty")), view());
    m_emptyImgView->setGeometry((width - 100) / 2, 160, 100, 100);
    m_emptyLabel = new QLabel(QStringLiteral("暂无消息"), view());
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setGeometry(0, 270, width, 30);

    m_tableView = new platform::TableView(view());
    m_tableView->setGeometry(0, 64, width, height - 64);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    platform::ViewColors::setBackgroundColor(m_tableView, Qt::white);
    m_tableView->registerCellFactory(zrmessagecenter::CellIdentifier, zrmessagecenter::makeCell);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // Reads the keys and picks the visible views, but doesn't reload the table; that is left to
    // the refresh in viewWillAppear.
    m_keys = readMessPlist();
    showEmptyState(m_keys.isEmpty());
    platform::NotificationCenter::defaultCenter().addObserver(
        zrmessagecenter::RefreshNotification, this,
        [this](const platform::Notification&) { OnRefreshV7MessageCenter(); });
}

// Picks up messages stored or deleted while the page was off screen.
void ZRMessageCenterViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    OnRefreshV7MessageCenter();
}

void ZRMessageCenterViewController::OnRefreshV7MessageCenter()
{
    // The notification handler is public and may be called early; the table and the empty views
    // exist only after viewDidLoad.
    if (!isViewLoaded())
        return;
    m_keys = readMessPlist();
    showEmptyState(m_keys.isEmpty());
    if (!m_keys.isEmpty())
        m_tableView->reloadData();
}

// Needs all three views, so it must not run before viewDidLoad has made them.
void ZRMessageCenterViewController::showEmptyState(bool empty)
{
    m_tableView->setVisible(!empty);
    m_emptyImgView->setVisible(empty);
    m_emptyLabel->setVisible(empty);
}

int ZRMessageCenterViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_keys.size());
}

platform::TableViewCell* ZRMessageCenterViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(zrmessagecenter::CellIdentifier, indexPath);
    const std::optional<ZRHomePageAppItemInfo> message = messageAt(indexPath.row);
    auto* time = qobject_cast<QLabel*>(platform::ViewTag::viewWithTag(cell->contentView(), TimeLabelTag));
    auto* text = qobject_cast<QLabel*>(platform::ViewTag::viewWithTag(cell->contentView(), MessageLabelTag));
    // A reused cell still holds the texts of its former row, so they are cleared. The blank row
    // stays until the removal queued by messageAt runs.
    if (!message) {
        time->clear();
        text->clear();
        return cell;
    }
    const QString timeText = timeTextOf(*message, zrmessagecenter::nowProvider()());
    // The time label is exactly as wide as its text, and the message takes the rest with margins
    // of 12. With a time 60 wide on a screen of 375, right is 72, and the message starts at 84 and
    // is 279 wide, ending at 363.
    const int timeWidth = int(PubFunction::getTextSize(timeText, zrmessagecenter::font14()).width());
    time->setGeometry(12, 0, timeWidth, int(zrmessagecenter::RowHeight));
    time->setText(timeText);
    const int right = 12 + timeWidth;
    const int width = platform::Screen::mainScreen().width();
    text->setGeometry(right + 12, 0, width - 24 - right, int(zrmessagecenter::RowHeight));
    const QString body = message->itemDesc.isEmpty() ? QStringLiteral("您有一条消息") : message->itemDesc;
    // Elided against the width just set, so the geometry must come first. The tooltip keeps the
    // full text.
    text->setText(text->fontMetrics().elidedText(body, Qt::ElideRight, text->width()));
    text->setToolTip(body);
    return cell;
}

bool ZRMessageCenterViewController::canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return true;
}

void ZRMessageCenterViewController::commitEditingStyle(platform::TableView* tableView,
                                                       platform::TableViewDataSource::EditingStyle style,
                                                       const platform::IndexPath& indexPath)
{
    // The bounds check protects the key lookup below from a row that is no longer in the list.
    if (style != EditingStyle::Delete || indexPath.row < 0 || indexPath.row >= m_keys.size())
        return;
    // Each row is deleted under the key it was read under, whatever its recordTime says.
    if (!ZRPushMessageStore::removeMessage(m_keys.at(indexPath.row)))
        return;
    // Reached only after the store has confirmed the deletion; otherwise the row stays, in step
    // with the store.
    m_keys.removeAt(indexPath.row);
    tableView->deleteRowsAtIndexPaths({indexPath});
    showEmptyState(m_keys.isEmpty());
}

std::optional<double> ZRMessageCenterViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                             const platform::IndexPath&)
{
    return zrmessagecenter::RowHeight;
}

void ZRMessageCenterViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::optional<ZRHomePageAppItemInfo> message = messageAt(indexPath.row);
    // A message with neither value has no page to open, so a tap only clears the selection.
    if (!message || (message->schemeName.isEmpty() && message->wapUrl.isEmpty()))
        return;
    // The page is made by name and filled through a dynamic property, so this code needs no header
    // of the web page class. The registry may return null.
    platform::ViewController* page =
        platform::ClassRegistry::shared().create(QStringLiteral("ZRAboutWebViewController"));
    if (!page)
        return;
    page->setTitle(message->itemName);
    page->setProperty("webPageURLString", message->wapUrl);
    page->setHidesBottomBarWhenPushed(true);
    // Without a navigation controller nothing would take over the new page, so it is discarded.
    if (navigationController())
        navigationController()->pushViewController(page, true);
    else
        page->deleteLater();
}
