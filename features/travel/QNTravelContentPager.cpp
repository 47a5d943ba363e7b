/*
 * Drives a table's header and footer and turns their pulls into page requests. Both pulls end in
 * request(), which marks the request as begun in m_requests, sends it and handles the answer. An
 * answer is used only if m_requests still accepts its generation; after that the spinners stop,
 * the host's list grows and the table reloads.
 */
#include "features/travel/QNTravelContentPager.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/travel/QNTravelViews.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "services/station/QNTravelTool.h"

QNTravelContentPager::QNTravelContentPager(platform::TableView* table, int type, Host host, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_type(type)
    , m_host(std::move(host))
{
    // The closures stay with the table's header and footer, so they check that the pager still
    // exists.
    QPointer<QNTravelContentPager> self(this);
    platform::RefreshHeader::attach(table, [self] {
        if (self)
            self->pullDown();
    });
    platform::RefreshFooter::attach(table, [self] {
        if (self)
            self->pullUp();
    });
}

void QNTravelContentPager::beginRefreshing()
{
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(m_table))
        header->beginRefreshing();
}

void QNTravelContentPager::pullDown()
{
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_table))
        footer->setHidden(false);
    // The host's list empties now, but the table reloads only with an accepted page. Until then it
    // may ask for old rows, so a host must check each index.
    m_host.clear();
    m_requests.reset(); // a failed refresh leaves no rows: the footer then asks for the first page
    request(0);
}

void QNTravelContentPager::pullUp()
{
    if (m_requests.isBusy()) { // the page it follows has not come yet
        if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_table))
            footer->endRefreshing();
        return;
    }
    request(m_requests.next());
}

void QNTravelContentPager::endRefreshing()
{
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(m_table))
        header->endRefreshing();
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_table))
        footer->endRefreshing();
}

void QNTravelContentPager::request(int start)
{
    QNTravelParam parameters;
    parameters.count = m_requests.pageSize();
    parameters.start = start;
    parameters.type = m_type;
    const quint64 generation = m_requests.begin(start);
    QPointer<QNTravelContentPager> self(this);
    QNTravelTool::travelContentListWithParameters(
        parameters,
        [self, start, generation](const QNTravelResult& result) {
            // The order matters: members are read only after the pager is known to exist, and
            // end() runs before the table check, so the request is closed even when the table is
            // gone.
            if (!self || !self->m_requests.end(generation) || !self->m_table)
                return;
            self->endRefreshing();
            if (result.ret != 0) {
                QNHUD::showHint(result.desp.isEmpty() ? QNUserTool::userDesp() : result.desp);
                return;
            }
            self->m_requests.accept(start);
            // An answer without data counts as an empty page and so ends the list.
            const QNAssistTool data = result.data.value_or(QNAssistTool());
            self->m_host.append(data);
            self->m_table->reloadData();
            // With 10 to a page, 10 items keep the footer and 7 hide it. A list of exactly 20 ends
            // only with a third, empty page.
            const bool ends = data.travel_list.size() < self->m_requests.pageSize();
            if (platform::RefreshFooter* footer = platform::RefreshFooter::of(self->m_table))
                footer->setHidden(ends);
            self->m_table->setTableFooterView(ends ? QNTravelViews::endLabel() : nullptr);
        },
        [self, generation](const platform::Error& error) {
            if (!self || !self->m_requests.end(generation))
                return;
            self->endRefreshing();
            QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error)));
        });
}
