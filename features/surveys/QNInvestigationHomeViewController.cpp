/*
 * Fetches surveys page by page into a list of frames and shows each as a card, with a button over
 * the table that opens a form for logged-in users. Pulling down asks from start 0 and replaces the
 * list; the footer asks for the next page and appends. m_requests keeps the paging position and
 * numbers the requests, and an answer whose number it rejects is ignored. Vote counts loaded
 * elsewhere arrive by notification and change the rows in place. Tapping a row pushes a pager for
 * that survey.
 */
#include "features/surveys/QNInvestigationHomeViewController.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNavigationController.h"
#include "features/account/QNUserTool.h"
#include "features/surveys/QNInvestigationCell.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "services/station/QNInvestigationTool.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNInvestigationHomeViewController)

namespace {
// Posted by surveyArrived and observed in viewDidLoad; both ends rely on this name and on the keys
// investigation_id and vote_num.
const QString SurveyArrived = QStringLiteral("QNInvestigationSurveyArrived");
}

QNInvestigationHomeViewController::QNInvestigationHomeViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

void QNInvestigationHomeViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("民意调查"));
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    platform::TableView* table = tableView();

    m_comentBtn = new platform::Button(view());
    m_comentBtn->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("servey_add_normal")));
    m_comentBtn->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("survey_add_pressed")),
                                    platform::ControlState::Highlighted);
    connect(m_comentBtn, &QAbstractButton::clicked, this, &QNInvestigationHomeViewController::composeInvesComent);

    platform::NotificationCenter::defaultCenter().addObserver(
        SurveyArrived, this, [this](const platform::Notification& notification) {
            voteCountArrived(notification.userInfo.value(QStringLiteral("investigation_id")).toString(),
                             notification.userInfo.value(QStringLiteral("vote_num")));
        });
    platform::RefreshHeader::attach(table, [this] { pulledDown(); });
    platform::RefreshFooter::attach(table, [this] { loadInvestigationData(true); });
    // Run by hand once the button has its image, because the button's size is taken from it. The
    // table gets its place here too, before the first refresh begins.
    viewWillLayoutSubviews();
    // The first page is loaded through the header, so its handler has to be attached before this
    // call.
    platform::RefreshHeader::of(table)->beginRefreshing();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_voteClick"));
}

void QNInvestigationHomeViewController::viewWillLayoutSubviews()
{
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const platform::Screen& screen = platform::Screen::mainScreen();
    tableView()->setGeometry(0, top, screen.width(), screen.height() - 64);
    // Layout can be asked for before viewDidLoad has made the button; then only the table is
    // placed.
    if (m_comentBtn) {
        const QSize size = m_comentBtn->currentBackgroundImage().size();
        // The centre at (W / 2, H − height / 2 − 64 − 16) of the screen, over the table.
        const QPointF centre(screen.width() / 2.0, screen.height() - size.height() / 2.0 - 64 - 16);
        // For a 375 x 667 screen, a 60 x 60 image and top 64, the centre is (187.5, 557). The
        // button's upper edge is then at 64 + 557 - 30 = 591 and its lower edge at 651, which
        // leaves 16 to the bottom of the screen.
        m_comentBtn->setGeometry(
            QRectF(centre.x() - size.width() / 2.0, top + centre.y() - size.height() / 2.0, size.width(), size.height())
                .toRect());
        m_comentBtn->raise();
    }
}

platform::TableView* QNInvestigationHomeViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    return m_tableView;
}

QWidget* QNInvestigationHomeViewController::tableFooterView()
{
    auto* label = new QLabel(QNUserTool::listBottomTipByFlag(0));
    label->resize(platform::Screen::mainScreen().width(), 44);
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
    return label;
}

void QNInvestigationHomeViewController::endRefreshing()
{
    // Both ends are stopped whichever of them started the load, since the request callbacks share
    // this one method.
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(m_tableView))
        header->endRefreshing();
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_tableView))
        footer->endRefreshing();
}

void QNInvestigationHomeViewController::pulledDown()
{
    // An earlier load may have hidden the footer on reaching the last page; starting over means
    // further pages can follow again.
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_tableView))
        footer->setHidden(false);
    loadInvestigationData(); // the rows go when the first page arrives
}

void QNInvestigationHomeViewController::loadInvestigationData(bool nextPage)
{
    if (nextPage && m_requests.isBusy()) { // the page it follows has not come yet
        // No request goes out on this path, so no callback will stop the footer's animation; it
        // has to be ended here.
        if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_tableView))
            footer->endRefreshing();
        return;
    }
    QNInvestigationParameters parameters;
    const int start = nextPage ? m_requests.next() : 0;
    parameters.start = start;
    parameters.count = m_requests.pageSize();
    // A pull-down gets this far even while another request is running. Both callbacks hand their
    // number to end() to learn whether they may still touch the list.
    const quint64 generation = m_requests.begin(start);
    QPointer<QNInvestigationHomeViewController> self(this);
    QNInvestigationTool::investigationsWithParameters(
        parameters,
        [self, start, nextPage, generation](const std::optional<QList<QNInvestigation>>& list) {
            // Checked before anything is changed: a rejected answer must alter neither the rows
            // nor the paging, or the rows of two loads could mix.
            if (!self || !self->m_requests.end(generation))
                return;
            self->m_requests.accept(start); // the page has arrived: the next one follows it
            // Cleared only now, so the old rows stay on screen during a refresh and also survive
            // one that fails.
            if (!nextPage)
                self->m_frames.clear();
            // An absent list counts as an empty page, and thereby as the last one.
            const QList<QNInvestigation> surveys = list.value_or(QList<QNInvestigation>());
            for (const QNInvestigation& survey : surveys) {
                QNInvestigationtFrames frame;
                frame.setInvestigation(survey);
                self->m_frames.append(frame);
            }
            self->tableView()->reloadData();
            self->endRefreshing();
            // A page that is not full marks the end. With a page size of 10, 7 surveys hide the
            // footer and show the closing text; exactly 10 keep the footer, and the end shows only
            // when the following page comes back short or empty.
            const bool last = surveys.size() < self->m_requests.pageSize();
            if (platform::RefreshFooter* footer = platform::RefreshFooter::of(self->m_tableView))
                footer->setHidden(last);
            self->tableView()->setTableFooterView(last ? self->tableFooterView() : nullptr);
        },
        [self, generation](const platform::Error& error) {
            if (!self || !self->m_requests.end(generation))
                return;
            // accept() is not called on failure: the page has not arrived, so the paging must not
            // move past it.
            self->endRefreshing();
            QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error)));
        });
}

// Lets another page report a survey it has just loaded without holding a pointer to the list.
// Without an id there is no row to match, and without vote_num nothing to set, so neither case
// posts anything.
void QNInvestigationHomeViewController::surveyArrived(const QString& investigationId, const QJsonObject& data)
{
    if (investigationId.isEmpty() || !data.contains(QLatin1String("vote_num")))
        return;
    platform::NotificationCenter::defaultCenter().post(
        SurveyArrived, QVariant(),
        {{QStringLiteral("investigation_id"), investigationId},
         {QStringLiteral("vote_num"), data.value(QLatin1String("vote_num")).toVariant()}});
}

void QNInvestigationHomeViewController::voteCountArrived(const QString& investigationId, const QVariant& voteNum)
{
    bool changed = false;
    for (QNInvestigationtFrames& frame : m_frames) {
        // Rows that already hold this count are skipped, so a notification that changes nothing
        // causes no reload.
        if (frame.investigation().investigation_id != investigationId || frame.investigation().vote_num == voteNum)
            continue;
        // The new count goes in through a copy and setInvestigation, the same path a freshly
        // loaded survey takes.
        QNInvestigation survey = frame.investigation();
        survey.vote_num = voteNum;
        frame.setInvestigation(survey);
        changed = true;
    }
    if (changed)
        tableView()->reloadData();
}

// A user who is not logged in gets the login instead, and this call ends without opening the form.
void QNInvestigationHomeViewController::composeInvesComent()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // Created by its registered name, which spares this code the form's header; a null result
    // opens nothing.
    platform::ViewController* form =
        platform::ClassRegistry::shared().create(QStringLiteral("QNInvestigationSuggestViewController"));
    if (form)
        presentViewController(new QNNavigationController(form), true);
}

int QNInvestigationHomeViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_frames.size());
}

platform::TableViewCell* QNInvestigationHomeViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                  const platform::IndexPath& indexPath)
{
    QNInvestigationCell* cell = QNInvestigationCell::cellWithTableView(tableView);
    // Set on new and reused cells alike, because a reused one still holds the frame of the row it
    // showed before.
    cell->setInvestigationFrame(m_frames.at(indexPath.row));
    return cell;
}

std::optional<double> QNInvestigationHomeViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                 const platform::IndexPath& indexPath)
{
    return m_frames.at(indexPath.row).cellHeight();
}

void QNInvestigationHomeViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath);
    const QNInvestigation& survey = m_frames.at(indexPath.row).investigation();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_voteItemClick"),
                                               {{QStringLiteral("A_vote_pageName_voteName"), survey.title}});
    platform::ViewController* pager =
        platform::ClassRegistry::shared().create(QStringLiteral("QNVotePageViewController"));
    if (!pager || !navigationController())
        return;
    // The pager is known here only as a ViewController, so the values go in as properties by name,
    // and before the push that puts it on screen.
    pager->setProperty("investigation_id", survey.investigation_id);
    pager->setProperty("upInvestigation", QVariant::fromValue(survey));
    navigationController()->pushViewController(pager, true);
}
