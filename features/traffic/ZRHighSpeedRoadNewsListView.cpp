/*
 * Shows the news titles of one channel in a single-section table, with a centred label for a
 * failure text. requestNewsWithChannelInfo sends the request, and its answer rebuilds m_titles,
 * the only data the table methods read, before reloading.
 */
#include "features/traffic/ZRHighSpeedRoadNewsListView.h"

#include "platform/ObjectRegistry.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "services/platformserver/ZRChannelNewsParams.h"
#include "services/platformserver/ZRNewsInfo.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_OBJECT(ZRHighSpeedRoadNewsListView)

ZRHighSpeedRoadNewsListView::ZRHighSpeedRoadNewsListView(QWidget* parent)
    : QWidget(parent)
{
    m_tableView = new platform::TableView(this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setRowHeight(60);
    m_tableView->registerCellFactory(QStringLiteral("news"), [](const QString& identifier) {
        return new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
    });
    m_tableView->setDataSource(this);
    // Created after the table, the label stacks above it and stays visible over the rows.
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("color: rgb(163, 163, 163);"));
    m_message->hide();
}

void ZRHighSpeedRoadNewsListView::requestNewsWithChannelInfo(const QVariant& channelInfo)
{
    auto params = std::make_shared<ZRChannelNewsParams>();
    params->pageNumber = 1;
    // A value that is not a map converts to an empty one, so the channel id is then an invalid
    // QVariant.
    params->channelID = channelInfo.toMap().value(QStringLiteral("id"));
    QPointer<ZRHighSpeedRoadNewsListView> self(this);
    ZRNewsNetworkEngine::shareInstance().channelNewsWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            self->m_titles.clear();
            // The news list is the second element of the returned list. A shorter list or another
            // type yields no news, and so an empty table. An item without detail is listed under
            // its subtitle.
            for (const ZRNewsInfo& news : result.returnObject.toList().value(1).value<QList<ZRNewsInfo>>())
                self->m_titles.append(news.newsInfoDetail ? news.newsInfoDetail->title : news.subtitle);
            // Clears away the text that an earlier failed request may have left.
            self->m_message->hide();
            self->m_tableView->reloadData();
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            // The titles are not touched on failure, so rows from an earlier answer stay under the
            // message.
            self->m_message->setText(error.description);
            self->m_message->show();
        });
}

int ZRHighSpeedRoadNewsListView::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_titles.size());
}

platform::TableViewCell* ZRHighSpeedRoadNewsListView::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(QStringLiteral("news"), indexPath);
    cell->textLabel()->setText(m_titles.value(indexPath.row));
    return cell;
}

void ZRHighSpeedRoadNewsListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
    m_message->setGeometry(rect());
}
