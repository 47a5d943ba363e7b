#pragma once

#include "base/QNPageRequests.h"
#include "services/station/QNAssistTool.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {
class TableView;
}

// The paging of a travel content list ("travel/content_list" of one type, count 10 from
// start) under a table's pull-down header and load-more footer. A pull-down shows the footer
// again and asks from 0; a pull-up asks for the page after start. start moves only when a page
// has arrived. An accepted page goes to the host; one shorter than count hides the footer and
// ends the table with "已显示全部内容". A refused page shows its "desp" and keeps the footer;
// a failure shows "网络不给力!". A pull-down replaces a request in flight, whose answer is then
// dropped; a pull-up waits until no request is in flight.
class QNTravelContentPager : public QObject {
    Q_OBJECT
public:
    // The host's list: emptied when a pull-down begins, extended by each accepted page.
    struct Host {
        std::function<void()> clear;
        std::function<void(const QNAssistTool& data)> append;
    };

    QNTravelContentPager(platform::TableView* table, int type, Host host, QObject* parent);

    int start() const { return m_requests.start(); }
    int count() const { return m_requests.pageSize(); }
    int type() const { return m_type; }

    // What the header and the footer do.
    void pullDown();
    void pullUp();
    // Starts the header's refresh, which loads the first page.
    void beginRefreshing();

private:
    void request(int start);
    void endRefreshing();

    QPointer<platform::TableView> m_table;
    int m_type = 0;
    Host m_host;
    QNPageRequests m_requests;
};
