/*
 * Drives a list page by page: the header calls pullDown, the footer pullUp, and both end in load,
 * which posts one request and passes a good answer to accepted. m_requests holds the position and
 * the generation of the request on its way, and m_isEnd stops further load-more requests. The rows
 * themselves belong to the caller and change only through the Rows and Clear functions.
 * setupRefresh must run before there are any controls, which is why the code tests both pointers
 * for null.
 */
#include "services/station/QNPagedList.h"

#include "base/QNHUD.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QLabel>

// Without a parent the list becomes the parent, so the pager is deleted with it. The cast leaves
// m_table null for a list that is no table, and that null selects the other path in reloadList and
// accepted.
QNPagedList::QNPagedList(platform::ScrollView* list, Options options, Rows rows, Clear clear, QObject* parent)
    : QObject(parent ? parent : list)
    , m_list(list)
    , m_table(qobject_cast<platform::TableView*>(list))
    , m_options(std::move(options))
    , m_rows(std::move(rows))
    , m_clear(std::move(clear))
{
}

QNPagedList::~QNPagedList() = default;

void QNPagedList::setScrollView(platform::ScrollView* list)
{
    m_list = list;
    m_table = qobject_cast<platform::TableView*>(list);
    // The controls stay with the view they were attached to.
    m_header = nullptr;
    // Forgetting the controls keeps later calls from ending or hiding those of the old view; until
    // setupRefresh runs again there are none.
    m_footer = nullptr;
}

void QNPagedList::setupRefresh(bool beginAtOnce)
{
    if (!m_list)
        return;
    // The controls hold these closures, so a weak pointer is captured in case the pager goes
    // before the view does.
    QPointer<QNPagedList> self(this);
    m_header = platform::RefreshHeader::attach(m_list, [self] {
        if (self)
            self->pullDown();
    });
    m_footer = platform::RefreshFooter::attach(m_list, [self] {
        if (self)
            self->pullUp();
    });
    if (beginAtOnce)
        m_header->beginRefreshing();
}

void QNPagedList::pullDown()
{
    // An earlier end of the list may have hidden the footer, so it is shown again before the first
    // page is asked for.
    if (m_footer) {
        m_footer->endRefreshing();
        m_footer->show();
    }
    if (m_options.mayLoad && !m_options.mayLoad()) {
        endRefreshing();
        return;
    }
    // The rows, the position and the end mark are cleared together, before the reload, so the list
    // never redraws old rows against a fresh position.
    if (m_options.pullDownEmptiesFirst && m_clear) {
        m_clear();
        m_requests.reset();
        m_isEnd = false;
        reloadList();
    }
    load(0);
}

void QNPagedList::pullUp()
{
    // This test comes before the header is touched, so a pull-down still waiting for its answer
    // keeps its spinner.
    if (m_requests.isBusy()) { // the page it would follow has not come yet
        if (m_footer)
            m_footer->endRefreshing();
        return;
    }
    if (m_header)
        m_header->endRefreshing();
    if (m_isEnd || (m_options.mayLoad && !m_options.mayLoad())) {
        if (m_footer)
            m_footer->endRefreshing();
        return;
    }
    load(m_requests.next());
}

void QNPagedList::load(int start)
{
    // The generation marks this request; a later load takes a new one, which lets a late answer be
    // recognised.
    const quint64 generation = m_requests.begin(start);
    QVariantMap fields = m_options.fields;
    fields.insert(QStringLiteral("start"), QString::number(start));
    fields.insert(QStringLiteral("count"), QString::number(PageSize));
    QPointer<QNPagedList> self(this);
    // Checks that the pager still exists, then whether this generation is still the one awaited.
    // Each callback calls it once, before it touches the pager.
    auto current = [self, generation] { return self && self->m_requests.end(generation); };
    if (m_options.willLoad)
        m_options.willLoad();
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(m_options.modulePath), fields,
        [self, current, start](const QJsonObject& answer) {
            if (!current())
                return;
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                self->endRefreshing();
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
            } else {
                self->accepted(start, answer);
            }
            // The pager is tested again because the caller's row function, run inside accepted,
            // may have deleted it.
            if (self && self->m_options.finished)
                self->m_options.finished();
        },
        [self, current](const platform::Error&) {
            if (!current())
                return;
            self->endRefreshing();
            QNHUD::showHint(self->m_options.failureHint);
            if (self->m_options.finished)
                self->m_options.finished();
        },
        [self, current] {
            // The rows were asked for another account: they stay as they are.
            if (!current())
                return;
            self->endRefreshing();
            if (self->m_options.finished)
                self->m_options.finished();
        });
}

void QNPagedList::accepted(int start, const QJsonObject& answer)
{
    const QJsonObject data = answer.value(QLatin1String("data")).toObject();
    QJsonArray records;
    for (const QJsonValue& record : data.value(m_options.listKey).toArray()) {
        if (record.isObject())
            records.append(record);
    }
    // With a start of 20 and 7 records, ByCount moves the next start to 30 and ByRecords to 27.
    // Elements that are not objects were dropped above, so ByRecords does not count them.
    m_requests.accept(start, start + (m_options.advance == Advance::ByCount ? PageSize : int(records.size())));
    // The sense is inverted: a true "is_end" means that more pages follow.
    m_isEnd = !QNJsonText::read(data, QLatin1String("is_end")).boolValue();
    if (m_rows)
        m_rows(data, records, start == 0);
    endRefreshing();
    reloadList();
    // Without a table, FooterHiddenWithTip acts just like FooterHidden.
    if (!m_table) {
        if (m_isEnd && m_footer && m_options.endOfList != EndOfList::FooterEnded)
            m_footer->hide();
        return;
    }
    switch (m_options.endOfList) {
    case EndOfList::FooterHiddenWithTip:
        // Passing nullptr when more pages follow takes away a tip left from an earlier end.
        m_table->setTableFooterView(m_isEnd ? endTipLabel(m_options.endTip, m_options.endTipHeight) : nullptr);
        [[fallthrough]];
    case EndOfList::FooterHidden:
        if (m_isEnd && m_footer)
            m_footer->hide();
        break;
    case EndOfList::FooterEnded: break;
    }
}

void QNPagedList::endRefreshing()
{
    if (m_header)
        m_header->endRefreshing();
    if (m_footer)
        m_footer->endRefreshing();
}

void QNPagedList::reloadList()
{
    if (m_table)
        m_table->reloadData();
    else if (m_options.reload)
        m_options.reload();
}

QLabel* QNPagedList::endTipLabel(const QString& text, double height)
{
    // The label has no parent, so it belongs to the caller until a view adopts it. A fractional
    // height is cut: 44.5 gives 44.
    auto* label = new QLabel(text);
    label->resize(platform::Screen::mainScreen().width(), int(height));
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
    return label;
}
