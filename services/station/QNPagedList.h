#pragma once

#include "base/QNPageRequests.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

class QLabel;

// The paging of a station-side list: a pull-down header and a load-more footer on the table,
// pages of 10 records asked for with "start" and "count" (decimal texts) beside the list's
// own fields, and the end of the list taken only from the answer (the negation of its
// "is_end"), never from a short page.
//
// A pull-down asks for "start" 0 and its answer replaces the rows (emptied before the request
// when the list says so); a load-more asks for the page after the last accepted one (by the
// page size or by the records that came, as the list says) and its answer is appended; after
// the end a load-more only ends the footer, and while a request is on its way it waits. The
// position moves only with the rows (QNPageRequests): after a refusal ("desp" as a hint) or a
// failure (the failure hint) the next load-more follows the rows shown, and after a pull-down
// that emptied the rows it asks for the first page; both controls end refreshing in every case.
// Only the newest request's answer counts; the answers of a list that has gone are dropped.
//
// What the end of the list shows is the list's choice: the footer hidden and the end tip under
// the last row, the footer hidden alone, or nothing beyond the footer's end. A list on another
// scroll view than a table (a grid) reloads through its own reload function and shows no tip.
class QNPagedList : public QObject {
    Q_OBJECT
public:
    enum class Advance { ByCount, ByRecords };
    enum class EndOfList { FooterHiddenWithTip, FooterHidden, FooterEnded };
    static constexpr int PageSize = 10;

    struct Options {
        QString modulePath; // "video/live_list"
        QVariantMap fields; // sent beside "start" and "count"
        QString listKey; // the records' array under "data"
        Advance advance = Advance::ByCount;
        EndOfList endOfList = EndOfList::FooterHiddenWithTip;
        bool pullDownEmptiesFirst = false;
        QString failureHint; // shown after a transport failure
        QString endTip; // the end tip's text
        double endTipHeight = 44;
        // While set and false, a pull-down or a load-more only ends refreshing (nothing to ask for).
        std::function<bool()> mayLoad;
        // Runs as each request leaves.
        std::function<void()> willLoad;
        // Runs once the newest request has ended, whatever its outcome (a HUD goes).
        std::function<void()> finished;
        // Reloads a list that is not a table.
        std::function<void()> reload;
    };
    // An accepted page: the answer's "data", its records (objects only) and whether they
    // replace the rows (the first page) or follow them.
    using Rows = std::function<void(const QJsonObject& data, const QJsonArray& records, bool replace)>;
    // Empties the rows (a pull-down of a list that empties first).
    using Clear = std::function<void()>;

    QNPagedList(platform::ScrollView* list, Options options, Rows rows, Clear clear = {}, QObject* parent = nullptr);
    ~QNPagedList() override;

    // The fields sent beside "start" and "count" from the next request on.
    void setFields(const QVariantMap& fields) { m_options.fields = fields; }
    // Pages into another scroll view from now on (its controls come with setupRefresh).
    void setScrollView(platform::ScrollView* list);

    // Attaches the header and the footer; with beginAtOnce the header starts refreshing, which
    // loads the first page.
    void setupRefresh(bool beginAtOnce = true);
    // The two controls' actions.
    void pullDown();
    void pullUp();

    // The start of the last accepted page (0 for a fresh list) and of the next load-more.
    int start() const { return m_requests.start(); }
    int nextStart() const { return m_requests.next(); }
    int count() const { return PageSize; }
    bool isEnd() const { return m_isEnd; }
    // The start of the request on its way, or -1.
    int pendingStart() const { return m_requests.pendingStart(); }
    platform::RefreshHeader* header() const { return m_header; }
    platform::RefreshFooter* footer() const { return m_footer; }

    // The end tip: the screen's width × height, 13-point light grey text, centred.
    static QLabel* endTipLabel(const QString& text, double height);

private:
    void load(int start);
    void accepted(int start, const QJsonObject& answer);
    void endRefreshing();
    void reloadList();

    QPointer<platform::ScrollView> m_list;
    QPointer<platform::TableView> m_table;
    Options m_options;
    Rows m_rows;
    Clear m_clear;
    QPointer<platform::RefreshHeader> m_header;
    QPointer<platform::RefreshFooter> m_footer;
    QNPageRequests m_requests{PageSize};
    bool m_isEnd = false;
};
