/*
 * Loads a table's reports page by page through a fetch function and hands each accepted answer to
 * a rows function that knows whether to replace or append. setupRefresh ties the header to
 * pullDown and the footer to pullUp, and both end in load. Each request carries a generation
 * number from m_requests, and an answer whose number is refused there changes nothing.
 */
#include "features/community/QNCommunityListLoader.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>

QNCommunityListLoader::QNCommunityListLoader(platform::TableView* table, const QNCommunityParameters& base,
                                             double endLabelHeight, Fetch fetch, Rows rows, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_base(base)
    , m_endLabelHeight(endLabelHeight)
    , m_fetch(std::move(fetch))
    , m_rows(std::move(rows))
{
}

void QNCommunityListLoader::setupRefresh()
{
    QPointer<QNCommunityListLoader> self(this);
    m_header = platform::RefreshHeader::attach(m_table, [self] {
        if (self)
            self->pullDown();
    });
    m_footer = platform::RefreshFooter::attach(m_table, [self] {
        if (self)
            self->pullUp();
    });
    // Started last, so that m_footer is already set when pullDown wants to show it.
    m_header->beginRefreshing();
}

void QNCommunityListLoader::pullDown()
{
    // A short page may have hidden the footer; the fresh list can have more pages again.
    if (m_footer)
        m_footer->show();
    load(0, true);
}

void QNCommunityListLoader::pullUp()
{
    // The page after the last that arrived; not while a request is on its way.
    if (m_requests.isBusy()) {
        // No request follows from this pull, so the footer's refreshing state has to be ended
        // here.
        if (m_footer)
            m_footer->endRefreshing();
        return;
    }
    load(m_requests.next(), false);
}

void QNCommunityListLoader::load(int start, bool replace)
{
    const quint64 generation = m_requests.begin(start);
    // Works on a copy, so m_base keeps the fields it was built with for each later request.
    QNCommunityParameters parameters = m_base;
    parameters.start = start;
    parameters.count = m_requests.pageSize();
    QPointer<QNCommunityListLoader> self(this);
    m_fetch(
        parameters,
        [self, generation, start, replace](const std::optional<QList<QNCommunity>>& reports) {
            // The guard comes first because end() is a call on the loader's own member. A refused
            // generation also leaves the header, the footer and the hint alone.
            if (!self || !self->m_requests.end(generation))
                return;
            self->m_requests.accept(start);
            const QList<QNCommunity> page = reports.value_or(QList<QNCommunity>());
            // The rows are handed over before the table is checked; only the footer view below
            // needs the table.
            self->m_rows(page, replace);
            self->endRefreshing();
            if (!self->m_table)
                return;
            // Seven reports, none, or an answer without a list all count as the end. Exactly ten
            // do not, so a list of twenty shows its end label only after a third, empty page.
            if (page.size() < self->m_requests.pageSize()) {
                if (self->m_footer)
                    self->m_footer->hide();
                self->m_table->setTableFooterView(self->tableFooterView());
            } else {
                self->m_table->setTableFooterView(nullptr);
            }
        },
        [self, generation](const platform::Error&) {
            if (!self || !self->m_requests.end(generation))
                return;
            self->endRefreshing();
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNCommunityListLoader::endRefreshing()
{
    if (m_header)
        m_header->endRefreshing();
    if (m_footer)
        m_footer->endRefreshing();
}

QWidget* QNCommunityListLoader::tableFooterView() const
{
    return m_endTip ? endLabel(m_endLabelHeight, m_endTip()) : endLabel(m_endLabelHeight, 0);
}

QLabel* QNCommunityListLoader::endLabel(double height, int flag)
{
    return endLabel(height, QNUserTool::listBottomTipByFlag(flag));
}

QLabel* QNCommunityListLoader::endLabel(double height, const QString& text)
{
    // Made without a parent, so the receiver has to take it over. The height is cut to whole
    // pixels: 44.5 becomes 44.
    auto* label = new QLabel(text);
    label->setGeometry(0, 0, platform::Screen::mainScreen().width(), int(height));
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setTextColor(label, QColor(Qt::lightGray));
    return label;
}
