/*
 * Lists the opinions sent from this device and leads to the form for a new one and to the
 * conversation of each. The list is fetched when the view loads and again when the form reports an
 * accepted opinion; both requests end in feedbackListDidReceived, which fills m_feedbackArray and
 * reloads the table. The table's rows are indexes into that array, for drawing as well as for
 * selection. The form is reused between presentations, while a detail screen is made anew for each
 * tap.
 */
#include "feedback/RIVorizavuViewController.h"

#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuCell.h"
#include "feedback/RIVorizavuCommon.h"
#include "feedback/RIVorizavuDetailViewController.h"
#include "feedback/RIVorizavuManager.h"
#include "platform/Label.h"
#include "platform/TableView.h"

namespace rivorizavulist {
// Registration and dequeuing must use the same identifier, since the cast in cellForRowAtIndexPath
// relies on the factory registered under it.
const QString CellIdentifier = QStringLiteral("Cell");
}

RIVorizavuViewController::RIVorizavuViewController(const QString& appKey, const QColor& backGroudColor,
                                                   const QString& titleText, const QString& leftButtonText,
                                                   const QString& rightButtonText, double titleTextSize,
                                                   double buttonTextSize, const QColor& textColor,
                                                   RIVorizavuAdditionViewController* feedbackAdditionViewController,
                                                   QObject* parent)
    : RIVorizavuBaseViewController(parent)
    , m_addition(feedbackAdditionViewController)
{
    // Set before any request, because the manager sends the key as "project_id" when it fetches
    // the list.
    manager()->setAppKey(appKey);
    setAppearance(
        {backGroudColor, titleText, leftButtonText, rightButtonText, titleTextSize, buttonTextSize, textColor});
    // Takes over the form at once, as it has no presenter yet; the connection below takes it back
    // after each dismissal.
    keepAddition();
    if (m_addition) {
        connect(m_addition, &RIVorizavuBaseViewController::dismissed, this, &RIVorizavuViewController::keepAddition);
        // Asked once the form's own call has ended, so that the list holds the new opinion.
        connect(m_addition, &RIVorizavuAdditionViewController::feedbackAccepted, this,
                &RIVorizavuViewController::reloadFeedbackList, Qt::QueuedConnection);
    }
}

void RIVorizavuViewController::reloadFeedbackList()
{
    // Before the view is loaded there is no table to fill, and viewDidLoad fetches the list
    // anyway.
    if (!isViewLoaded())
        return;
    beginServerCall();
    manager()->getFeedbackList(this);
}

RIVorizavuViewController::~RIVorizavuViewController() = default;

void RIVorizavuViewController::keepAddition()
{
    // A dismissed page left with its presenter is released; the form stays for the next time.
    if (m_addition && !m_addition->presentingViewController())
        m_addition->setParent(&m_additionKeeper);
}

void RIVorizavuViewController::viewDidLoad()
{
    // Ended in feedbackListDidReceived, whatever the outcome.
    beginServerCall();
    m_tableView = new platform::TableView(view());
    m_tableView->setRowHeight(RIVorizavuCell::getCellHeight());
    QPalette palette = m_tableView->palette();
    palette.setColor(QPalette::Window, backgroundColor());
    palette.setColor(QPalette::Base, backgroundColor());
    m_tableView->setPalette(palette);
    m_tableView->viewport()->setPalette(palette);
    // Registered before the data source is set, so the factory is in place when the table first
    // asks for a cell.
    m_tableView->registerCellFactory(rivorizavulist::CellIdentifier,
                                     [](const QString& id) { return new RIVorizavuCell(id); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    viewWillLayoutSubviews();
    manager()->getFeedbackList(this);
}

void RIVorizavuViewController::layoutContent(int w, int h)
{
    m_tableView->setGeometry(0, BarTop + BarHeight, w, h - BarHeight);
}

void RIVorizavuViewController::rightButtonClicked()
{
    // Without a form the right button does nothing.
    if (m_addition)
        presentViewController(m_addition, true);
}

void RIVorizavuViewController::feedbackListDidReceived(RIVorizavuManager* manager,
                                                       const std::optional<QJsonArray>& feedbackList)
{
    if (feedbackList) {
        // The new list replaces the old one, and an empty list clears the table; after a failure
        // the rows already shown stay. Entries that are not objects are dropped here, so row
        // numbers count only the entries kept.
        m_feedbackArray.clear();
        for (const QJsonValue& item : *feedbackList) {
            if (item.isObject())
                m_feedbackArray.append(item.toObject());
        }
    } else {
        RIVorizavuCommon::showAlert(manager->error().description);
    }
    endServerCall();
    m_tableView->reloadData();
}

int RIVorizavuViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_feedbackArray.size());
}

platform::TableViewCell* RIVorizavuViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    // The cast holds because the factory for this identifier makes nothing but RIVorizavuCell. A
    // reused cell still has the texts of its former row, so all three labels are set each time,
    // even to an empty text.
    auto* cell =
        static_cast<RIVorizavuCell*>(tableView->dequeueReusableCell(rivorizavulist::CellIdentifier, indexPath));
    const QJsonObject item = m_feedbackArray.value(indexPath.row);
    cell->titleLabel()->setText(RIVorizavuCommon::textOf(item.value(QLatin1String("opinion_title"))));
    // The server's compact time is parsed and written out again with separators for display.
    const QDateTime time = RIVorizavuCommon::dateWithString(
        RIVorizavuCommon::textOf(item.value(QLatin1String("submit_time"))), QStringLiteral("yyyyMMddHHmmss"));
    cell->timeLabel()->setText(RIVorizavuCommon::stringWithDate(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The count may come as a number or as text: 3 and "3" both show "3篇回复", and a missing count
    // shows "0篇回复".
    QString replies = RIVorizavuCommon::textOf(item.value(QLatin1String("datas_num")));
    if (replies.isEmpty())
        replies = QStringLiteral("0");
    cell->statusLabel()->setText(QStringLiteral("%1篇回复").arg(replies));
    return cell;
}

void RIVorizavuViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    // Clears the highlight so that the row is not still selected when the user returns from the
    // conversation.
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QJsonObject item = m_feedbackArray.value(indexPath.row);
    // The key is spelled "req_serail" in the list, unlike the "req_serial" of the requests. Its
    // value becomes the detail screen's feedback id, which fetches the conversation and marks
    // replies, so the lookup has to keep this spelling.
    auto* detail =
        new RIVorizavuDetailViewController(RIVorizavuCommon::textOf(item.value(QLatin1String("req_serail"))),
                                           RIVorizavuCommon::textOf(item.value(QLatin1String("opinion_title"))));
    // The detail screen takes over the colours, sizes and left button text of this one. It gets
    // them before it is presented, so they are set by the time its view appears.
    const RIVorizavuAppearance look = appearance();
    detail->initWithBackGroudColor(look.bkgColor, look.lBtnText, look.titleViewTextFontSize, look.btnFontSize,
                                   look.txtColor);
    presentViewController(detail, true);
}
