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

QNPagedList::QNPagedList(platform::TableView* table, Options options, Rows rows, Clear clear, QObject* parent)
    : QObject(parent ? parent : table)
    , m_table(table)
    , m_options(std::move(options))
    , m_rows(std::move(rows))
    , m_clear(std::move(clear))
{
}

QNPagedList::~QNPagedList() = default;

void QNPagedList::setupRefresh(bool beginAtOnce)
{
    if (!m_table)
        return;
    QPointer<QNPagedList> self(this);
    m_header = platform::RefreshHeader::attach(m_table, [self] {
        if (self)
            self->pullDown();
    });
    m_footer = platform::RefreshFooter::attach(m_table, [self] {
        if (self)
            self->pullUp();
    });
    if (beginAtOnce)
        m_header->beginRefreshing();
}

void QNPagedList::pullDown()
{
    if (m_footer) {
        m_footer->endRefreshing();
        m_footer->show();
    }
    if (m_options.pullDownEmptiesFirst && m_clear) {
        m_clear();
        if (m_table)
            m_table->reloadData();
    }
    if (m_options.ready && !m_options.ready()) {
        endRefreshing();
        return;
    }
    load(0);
}

void QNPagedList::pullUp()
{
    if (m_header)
        m_header->endRefreshing();
    if (m_isEnd || (m_options.ready && !m_options.ready())) {
        if (m_footer)
            m_footer->endRefreshing();
        return;
    }
    load(m_next);
}

void QNPagedList::load(int start)
{
    const quint64 generation = ++m_generation;
    m_pending = start;
    QVariantMap fields = m_options.fields;
    fields.insert(QStringLiteral("start"), QString::number(start));
    fields.insert(QStringLiteral("count"), QString::number(PageSize));
    QPointer<QNPagedList> self(this);
    auto current = [self, generation] { return self && self->m_generation == generation; };
    if (m_options.willLoad)
        m_options.willLoad();
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(m_options.modulePath), fields,
        [self, current, start](const QJsonObject& answer) {
            if (!current())
                return;
            self->m_pending = -1;
            if (self->m_options.didFinish)
                self->m_options.didFinish();
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                self->endRefreshing();
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->accepted(start, answer);
        },
        [self, current](const platform::Error&) {
            if (!current())
                return;
            self->m_pending = -1;
            if (self->m_options.didFinish)
                self->m_options.didFinish();
            self->endRefreshing();
            QNHUD::showHint(self->m_options.failureHint);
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
    m_start = start;
    m_next = start + (m_options.advance == Advance::ByCount ? PageSize : int(records.size()));
    m_isEnd = !QNJsonText::read(data, QLatin1String("is_end")).boolValue();
    if (m_rows)
        m_rows(data, records, start == 0);
    endRefreshing();
    if (!m_table)
        return;
    m_table->reloadData();
    switch (m_options.endOfList) {
    case EndOfList::FooterHiddenWithTip:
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

QLabel* QNPagedList::endTipLabel(const QString& text, double height)
{
    auto* label = new QLabel(text);
    label->resize(platform::Screen::mainScreen().width(), int(height));
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
    return label;
}
