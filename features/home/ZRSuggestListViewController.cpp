/*
 * Loads the user's earlier feedback when the page loads and shows it as table rows. The request
 * goes out after the table is set up; its answer is kept raw, converted record by record into the
 * list behind the rows, and then the table is reloaded. Until that answer arrives the table has no
 * rows.
 */
#include "features/home/ZRSuggestListViewController.h"

#include "features/home/ZRFeedBackTableViewCell.h"
#include "platform/ClassRegistry.h"
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRSuggestListInterfaceParams.h"

#include <QJsonObject>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRSuggestListViewController)

ZRSuggestListViewController::ZRSuggestListViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRSuggestListViewController::~ZRSuggestListViewController() = default;

void ZRSuggestListViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的反馈"));
    m_suggestListTableView = new platform::TableView(view());
    m_suggestListTableView->setGeometry(contentFrameBelowBars());
    m_suggestListTableView->setFrameShape(QFrame::NoFrame);
    m_suggestListTableView->setRowHeight(ZRFeedBackTableViewCell::Height);
    // The factory is registered under the same identifier the cell request uses; that request
    // casts the result to this cell type without checking it.
    m_suggestListTableView->registerCellFactory(ZRFeedBackTableViewCell::ReuseIdentifier,
                                                [](const QString& id) { return new ZRFeedBackTableViewCell(id); });
    m_suggestListTableView->setDataSource(this);
    m_suggestListTableView->setDelegate(this);

    auto params = std::make_shared<ZRSuggestListInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    // The answer can arrive after the user has left the page, so the callback checks a guarded
    // pointer before touching any member.
    QPointer<ZRSuggestListViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().suggestListWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // A result that cannot be read as a list becomes an empty one and so ends in the tip
            // below.
            self->m_suggestlistArray = result.returnObject.toList();
            if (self->m_suggestlistArray.isEmpty()) {
                self->showTipWithContent(QStringLiteral("当前用户无反馈信息"));
                return;
            }
            // Only map records can be converted, so others are skipped: an answer of map, string,
            // map gives two rows. The entries are appended without clearing the list first, which
            // relies on this load running once per page.
            for (const QVariant& record : std::as_const(self->m_suggestlistArray)) {
                if (record.metaType().id() != QMetaType::QVariantMap)
                    continue;
                self->m_feedBackArray.append(
                    platform::RecordMapper::fromJson<ZRSuggestListInfo>(QJsonObject::fromVariantMap(record.toMap())));
            }
            // The rows exist only from here on, so the table has to ask for its count and cells
            // again.
            self->m_suggestListTableView->reloadData();
        },
        [](const platform::Error&) {});
}

int ZRSuggestListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_feedBackArray.size());
}

platform::TableViewCell* ZRSuggestListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<ZRFeedBackTableViewCell*>(
        tableView->dequeueReusableCell(ZRFeedBackTableViewCell::ReuseIdentifier, indexPath));
    // A row outside the list returns the cell with its labels untouched.
    if (indexPath.row >= 0 && indexPath.row < m_feedBackArray.size()) {
        const ZRSuggestListInfo& info = m_feedBackArray.at(indexPath.row);
        cell->feedBackLabel()->setText(info.feedback);
        cell->timeLabel()->setText(info.time);
    }
    return cell;
}
