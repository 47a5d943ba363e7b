#pragma once

#include "base/QNPageRequests.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "services/station/QNCommunityParameters.h"
#include "services/station/QNCommunityTool.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <functional>

// The paging of the report lists, ten reports at a time: the pull-down asks for the first page and
// its answer replaces the rows, the load-more footer asks for the page after the last one that
// arrived and its answer is appended, and waits while a request is on its way; rows change only
// when an answer arrives, and "start" moves on only then, so a failed request ("网络不给力!")
// leaves the rows and the next request asks for the same page again. A page shorter than ten hides the footer and puts
// the end label "已显示全部内容" under the rows until the next pull-down. Answers to a list replaced since are dropped.
class QNCommunityListLoader : public QObject {
    Q_OBJECT
public:
    using Fetch = std::function<void(const QNCommunityParameters& parameters, QNCommunityTool::CommunityList success,
                                     QNCommunityTool::Failure failure)>;
    using Rows = std::function<void(const QList<QNCommunity>& reports, bool replace)>;
    static constexpr int PageSize = 10;

    // The request fields beyond "start" and "count" come from base; endLabelHeight is the height
    // of the end label.
    QNCommunityListLoader(platform::TableView* table, const QNCommunityParameters& base, double endLabelHeight,
                          Fetch fetch, Rows rows, QObject* parent);

    // Attaches the pull-down header and the load-more footer and begins the pull-down.
    void setupRefresh();
    void pullDown();
    void pullUp();

    int start() const { return m_requests.start(); }
    int count() const { return m_requests.pageSize(); }
    platform::RefreshHeader* header() const { return m_header; }
    platform::RefreshFooter* footer() const { return m_footer; }
    // The text of the end label, asked for each time the label is made ("已显示全部内容" unless
    // set).
    void setEndTip(std::function<QString()> tip) { m_endTip = std::move(tip); }
    // The end label under the rows.
    QWidget* tableFooterView() const;
    // "已显示全部内容" across the screen, this high, in light grey.
    static QLabel* endLabel(double height, int flag);
    // The same label with another text.
    static QLabel* endLabel(double height, const QString& text);

private:
    void load(int start, bool replace);
    void endRefreshing();

    QPointer<platform::TableView> m_table;
    QNCommunityParameters m_base;
    double m_endLabelHeight;
    Fetch m_fetch;
    Rows m_rows;
    std::function<QString()> m_endTip;
    QNPageRequests m_requests{PageSize};
    QPointer<platform::RefreshHeader> m_header;
    QPointer<platform::RefreshFooter> m_footer;
};
