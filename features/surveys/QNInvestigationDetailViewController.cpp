/*
 * Shows one survey, takes a vote on it and lists its comments. On load two independent requests go
 * out, one for the survey and one for the comments; each stores its result in members and reloads
 * the table, which is drawn from those members. Section 0 is the card, section 1 the options with
 * the vote button, section 2 the comments. A vote comes back from the options cell as option ids,
 * is posted, and once answered leads to a fresh load of the survey.
 */
#include "features/surveys/QNInvestigationDetailViewController.h"

#include "base/ProgressHUDVQ.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentCell.h"
#include "features/surveys/QNInvestigationCell.h"
#include "features/surveys/QNInvestigationHomeViewController.h"
#include "features/surveys/QNInvestigationVoteController.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNInvestigationDetailViewController)

QNInvestigationDetailViewController::QNInvestigationDetailViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNInvestigationDetailViewController::viewDidLoad()
{
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    setTitle(QStringLiteral("民意调查"));
    const platform::Screen& screen = platform::Screen::mainScreen();
    tableView()->setGeometry(0, topLayoutGuideLength(), screen.width(), screen.height() - 45);
    loadInvestigationData();
    loadCommentWithInvestigationId();
}

platform::TableView* QNInvestigationDetailViewController::tableView()
{
    // Built on first use, and built again should the old table have been destroyed, since the
    // QPointer then reads as null.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    return m_tableView;
}

void QNInvestigationDetailViewController::loadInvestigationData()
{
    // The answer may arrive after the page is gone; the guarded pointer is null by then and the
    // callback returns.
    QPointer<QNInvestigationDetailViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/detail")),
        {{QStringLiteral("investigation_id"), m_investigation_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            // A missing or non-object value becomes an empty object, so such an answer replaces
            // the former survey data rather than leaving it in place.
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            self->m_dataSource = data;
            // Passes the fresh vote count to the home list, whose row for this survey is updated
            // without a request of its own.
            QNInvestigationHomeViewController::surveyArrived(self->m_investigation_id, data);
            QNInvestigation survey;
            // The id is the one the page asked for; it is not read from the answer.
            survey.investigation_id = self->m_investigation_id;
            survey.title = QNJsonText::read(data, QLatin1String("title")).text();
            survey.img_rel = QNJsonText::read(data, QLatin1String("img_rel")).text();
            // Kept as a variant, so a JSON number and a string both pass through; the card view
            // turns it into text.
            survey.vote_num = data.value(QLatin1String("vote_num")).toVariant();
            survey.vote_res = QNJsonText::read(data, QLatin1String("vote_res")).text();
            survey.status = QNJsonText::read(data, QLatin1String("status")).text();
            QNInvestigationtFrames frames;
            frames.setInvestigation(survey);
            self->m_frames = frames;
            self->tableView()->reloadData();
        },
        {});
}

void QNInvestigationDetailViewController::loadCommentWithInvestigationId()
{
    // The request is shared with QNInvestigationVoteController. Its rows replace the whole list,
    // so calling this again adds no duplicates.
    QNInvestigationVoteController::requestHotComments(m_investigation_id, this,
                                                      [this](const QNInvestigationVoteController::CommentRows& rows) {
                                                          m_commentFrames = rows;
                                                          tableView()->reloadData();
                                                      });
}

// Called by the options cell through its delegate interface. An empty string means nothing was
// chosen: the user gets a hint and no request is sent.
void QNInvestigationDetailViewController::investigationVoteCell(const QString& optionIds)
{
    if (optionIds.isEmpty()) {
        ProgressHUDVQ::showError(QStringLiteral("亲，请选择投票"));
        return;
    }
    // The busy notice sits on this page's view, so each of the three callbacks below has to hide
    // it there; a path without that call would leave it standing.
    ProgressHUDVQ::showMessage(QStringLiteral("发送中..."), view());
    QPointer<QNInvestigationDetailViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/vote")),
        {{QStringLiteral("investigation_id"), m_investigation_id},
         {QStringLiteral("user_id"), QNUserTool::user_ID()},
         {QStringLiteral("options_id"), optionIds},
         {QStringLiteral("mobile"), QNUserTool::user_tel()}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            const QString desp = answer.value(QLatin1String("desp")).toString();
            // Accepted or refused, the user reads the station's own text from desp; only the kind
            // of notice differs.
            if (QNNetworkEngine::isAcceptedAnswer(answer))
                ProgressHUDVQ::showSuccess(desp);
            else
                ProgressHUDVQ::showError(desp);
            // Runs after a refused vote too, so the card and options show the station's state
            // either way. The comments are not loaded again.
            self->loadInvestigationData();
        },
        [self](const platform::Error&) {
            if (self)
                ProgressHUDVQ::hideHUDForView(self->view());
        },
        [self] {
            if (self)
                ProgressHUDVQ::hideHUDForView(self->view());
        });
}

int QNInvestigationDetailViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return 3;
}

int QNInvestigationDetailViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // Sections 0 and 1 have their single row even before the survey has arrived.
    return section == 2 ? int(m_commentFrames.size()) : 1;
}

platform::TableViewCell* QNInvestigationDetailViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0: {
        QNInvestigationCell* cell = QNInvestigationCell::cellWithTableView(tableView);
        // Until the first answer there is no frame to set; heightForRowAtIndexPath returns 0 for
        // this row in that time, so the bare card takes no room.
        if (m_frames)
            cell->setInvestigationFrame(*m_frames);
        return cell;
    }
    case 1: {
        auto* cell = qobject_cast<QNInvestigationVoteCell*>(
            tableView->dequeueReusableCellWithIdentifier(QNInvestigationVoteCell::ReuseIdentifier));
        if (!cell)
            cell = new QNInvestigationVoteCell;
        cell->setDelegate(this);
        cell->setData(m_dataSource);
        return cell;
    }
    default: {
        QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
        cell->setDelegate(nullptr); // praise and report send nothing here
        cell->setCommentFrame(m_commentFrames.at(indexPath.row));
        return cell;
    }
    }
}

std::optional<double> QNInvestigationDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                   const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0: return m_frames ? m_frames->cellHeight() : 0;
    // Measured from the same JSON object that setData receives, so the height and the content of
    // the options cell belong together.
    case 1: return QNInvestigationVoteCell::heightWithContent(m_dataSource);
    default: return m_commentFrames.at(indexPath.row)->cellHeight();
    }
}

std::optional<double> QNInvestigationDetailViewController::heightForHeaderInSection(platform::TableView* tableView,
                                                                                    int section)
{
    // Has to agree with viewForHeaderInSection: the sections without a header view get height 0,
    // and the comments use the table's own header height.
    return section == 2 ? tableView->sectionHeaderHeight() : 0;
}

QWidget* QNInvestigationDetailViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 2)
        return nullptr;
    auto* title = new QLabel(QStringLiteral("评论"));
    title->setIndent(15);
    title->setFont(platform::systemFont(14, true));
    title->setStyleSheet(QStringLiteral("color: #666666; background: #f7f7f7;"));
    return title;
}
