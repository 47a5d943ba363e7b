#include "features/surveys/QNInvestigationVoteController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/surveys/QNInvestigationHomeViewController.h"
#include "features/surveys/QNInvestigationVoteBtnCell.h"
#include "features/surveys/QNInvestigationVoteHeaderCell.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "platform/Animation.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNInvestigationVoteController)

QNInvestigationVoteController::QNInvestigationVoteController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNInvestigationVoteController::viewDidLoad()
{
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    setTitle(QStringLiteral("民意调查"));
    platform::TableView* table = tableView();
    platform::RefreshHeader::attach(table, [this] {
        loadSurvey();
        loadHotComments();
    });
    viewWillLayoutSubviews();
    platform::RefreshHeader::of(table)->beginRefreshing();
}

void QNInvestigationVoteController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(false, QNInvestigationVoteOptionCell::AnimationDefault);
    defaults.synchronize();
}

void QNInvestigationVoteController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    if (platform::Window* key = platform::Window::keyWindow())
        platform::KeyboardNotifier::endEditing(key);
}

void QNInvestigationVoteController::viewWillLayoutSubviews()
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    tableView()->setGeometry(0, 0, screen.width(), screen.height() - 45 - 64);
}

platform::TableView* QNInvestigationVoteController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    m_tableView->registerCellFactory(QNInvestigationVoteHeaderCell::ReuseIdentifier, [](const QString& id) {
        return new QNInvestigationVoteHeaderCell(platform::TableViewCell::Style::Default, id);
    });
    m_tableView->registerCellFactory(QNInvestigationVoteOptionCell::ReuseIdentifier, [this](const QString& id) {
        auto* cell = new QNInvestigationVoteOptionCell(platform::TableViewCell::Style::Default, id);
        cell->setDelegate(this);
        return cell;
    });
    m_tableView->registerCellFactory(QNInvestigationVoteBtnCell::ReuseIdentifier, [this](const QString& id) {
        auto* cell = new QNInvestigationVoteBtnCell(platform::TableViewCell::Style::Default, id);
        cell->setDelegate(this);
        return cell;
    });
    return m_tableView;
}

void QNInvestigationVoteController::reloadDataSource()
{
    platform::RefreshHeader::of(tableView())->beginRefreshing();
}

void QNInvestigationVoteController::endRefreshing()
{
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(m_tableView))
        header->endRefreshing();
}

void QNInvestigationVoteController::loadSurvey(std::function<void()> done)
{
    const QVariantMap form{{QStringLiteral("investigation_id"), m_investigation_id},
                           {QStringLiteral("user_id"), QNUserTool::user_ID()}};
    QPointer<QNInvestigationVoteController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/detail")), form,
        [self, done](const QJsonObject& answer) {
            if (!self)
                return;
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            self->m_model = QNInvestigationVoteModel(data);
            QNInvestigationHomeViewController::surveyArrived(self->m_investigation_id, data);
            self->tableView()->reloadData();
            self->endRefreshing();
            if (done)
                done();
        },
        [self, done](const platform::Error&) {
            if (!self)
                return;
            self->endRefreshing();
            if (done)
                done();
        });
}

void QNInvestigationVoteController::requestHotComments(const QString& investigationId, QObject* context,
                                                       std::function<void(const CommentRows& rows)> handler)
{
    const QVariantMap form{{QStringLiteral("investigation_id"), investigationId},
                           {QStringLiteral("count"), 5},
                           {QStringLiteral("start"), 0},
                           {QStringLiteral("type"), 1},
                           {QStringLiteral("user_id"), QNUserTool::user_ID()}};
    QPointer<QObject> guard(context);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("investigation/comment")), form,
                            [guard, handler](const QJsonObject& answer) {
                                if (!guard || !handler)
                                    return;
                                CommentRows rows;
                                for (const QNComment& comment : QNCommentTool::commentsOfAnswer(answer))
                                    rows.append(std::make_shared<QNCommentFrames>(comment));
                                handler(rows);
                            },
                            {});
}

void QNInvestigationVoteController::loadHotComments()
{
    requestHotComments(m_investigation_id, this, [this](const CommentRows& rows) {
        m_commentFrames = rows;
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject(true, QNInvestigationVoteOptionCell::AnimationDefault);
        defaults.synchronize();
        tableView()->setTableFooterView(nullptr);
        tableView()->reloadData();
    });
}

void QNInvestigationVoteController::investigationVoteOptionCell(QNInvestigationVoteOptionCell* cell)
{
    if (!m_model || m_model->showsResults() || !cell || m_voting || m_voted)
        return;
    const std::optional<platform::IndexPath> path = tableView()->indexPathForCell(cell);
    if (!path || path->row >= m_model->item.size())
        return;
    QList<QNInvestigationVoteItemModel>& options = m_model->item;
    QNInvestigationVoteItemModel& option = options[path->row];
    if (!m_model->isRadio()) {
        option.isSelect = !option.isSelect;
        cell->setContent(option); // the one row again, faded in
        cell->layoutNow();
        platform::Animation::setOpacity(cell, 0);
        platform::Animation::animateOpacity(cell, 1, 0.25);
        return;
    }
    if (option.isSelect)
        return;
    const QString tapped = option.itemId();
    for (QNInvestigationVoteItemModel& other : options) {
        if (other.itemId() != tapped)
            other.isSelect = false;
    }
    option.isSelect = true;
    tableView()->reloadData();
}

void QNInvestigationVoteController::investigationVoteBtnCell(QNInvestigationVoteBtnCell*)
{
    if (m_voting || m_voted)
        return;
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_model)
        return;
    QStringList chosen;
    for (const QNInvestigationVoteItemModel& option : m_model->item) {
        if (option.isSelect)
            chosen << option.itemId();
    }
    if (chosen.isEmpty()) {
        ProgressHUDVQ::showError(QStringLiteral("亲，请选择投票"));
        return;
    }
    ProgressHUDVQ::showMessage(QStringLiteral("发送中..."), view());
    m_voting = true;
    const QVariantMap form{{QStringLiteral("investigation_id"), m_investigation_id},
                           {QStringLiteral("user_id"), QNUserTool::user_ID()},
                           {QStringLiteral("user_name"), QNUserTool::user_name()},
                           {QStringLiteral("mobile"), QNUserTool::user_tel()},
                           {QStringLiteral("options_id"), chosen.join(QLatin1Char(','))}};
    QPointer<QNInvestigationVoteController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/vote")), form,
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            const QString desp = answer.value(QLatin1String("desp")).toString();
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                ProgressHUDVQ::showError(desp);
                self->m_voting = false;
                return;
            }
            ProgressHUDVQ::showSuccess(desp);
            self->m_voted = true; // whatever becomes of the reload
            // The page takes no tick and no second vote until the survey as voted has come.
            self->loadSurvey([self] {
                if (self)
                    self->m_voting = false;
            });
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            self->m_voting = false;
        },
        [self] {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            self->m_voting = false;
        });
}

void QNInvestigationVoteController::praiseSuccessCommentId(const QString& commentId)
{
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/praise")),
        {{QStringLiteral("comment_id"), commentId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
}

void QNInvestigationVoteController::reportSuccess(const QString& reason, const QString& commentId)
{
    if (!QNUserTool::isLogin() || reason.isEmpty() || commentId.isEmpty())
        return;
    const QVariantMap form{{QStringLiteral("comment_id"), commentId},
                           {QStringLiteral("user_id"), QNUserTool::user_ID()},
                           {QStringLiteral("report_reason"), reason}};
    QNCommentTool::postExpectingAcceptance(
        QStringLiteral("investigation/report"), form,
        [](int) { ProgressHUDVQ::showSuccess(QStringLiteral("举报成功")); },
        [](const platform::Error& error) {
            if (error.domain == QNCommentTool::RefusalDomain)
                ProgressHUDVQ::showError(error.description);
            else
                QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error)));
        });
}

int QNInvestigationVoteController::numberOfSectionsInTableView(platform::TableView*)
{
    return m_model ? 4 : 0;
}

int QNInvestigationVoteController::numberOfRowsInSection(platform::TableView*, int section)
{
    if (!m_model)
        return 0;
    switch (section) {
    case HeaderSection: return 1;
    case OptionsSection: return int(m_model->item.size());
    case ButtonSection: return m_model->showsResults() ? 0 : 1;
    case CommentsSection: return int(m_commentFrames.size());
    default: return 0;
    }
}

platform::TableViewCell* QNInvestigationVoteController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case HeaderSection: {
        auto* cell = static_cast<QNInvestigationVoteHeaderCell*>(
            tableView->dequeueReusableCell(QNInvestigationVoteHeaderCell::ReuseIdentifier, indexPath));
        cell->setContent(*m_model);
        return cell;
    }
    case OptionsSection: {
        auto* cell = static_cast<QNInvestigationVoteOptionCell*>(
            tableView->dequeueReusableCell(QNInvestigationVoteOptionCell::ReuseIdentifier, indexPath));
        cell->setContent(m_model->item.at(indexPath.row));
        cell->setAttribute(Qt::WA_TransparentForMouseEvents, m_model->hasEnded());
        return cell;
    }
    case ButtonSection: {
        auto* cell = static_cast<QNInvestigationVoteBtnCell*>(
            tableView->dequeueReusableCell(QNInvestigationVoteBtnCell::ReuseIdentifier, indexPath));
        cell->setContent(*m_model);
        return cell;
    }
    default: {
        QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
        cell->setDelegate(this);
        cell->setCommentFrame(m_commentFrames.at(indexPath.row));
        return cell;
    }
    }
}

std::optional<double> QNInvestigationVoteController::heightForRowAtIndexPath(platform::TableView*,
                                                                             const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case HeaderSection: return QNInvestigationVoteHeaderCell::heightWithContent(m_model);
    case OptionsSection: {
        const double height = QNInvestigationVoteOptionCell::heightWithContent(m_model->item.at(indexPath.row));
        const bool last = indexPath.row == m_model->item.size() - 1;
        return last && m_model->showsResults() ? height + 12 : height;
    }
    case ButtonSection: return m_model->hasEnded() ? 0 : QNInvestigationVoteBtnCell::heightWithContent();
    default: return m_commentFrames.at(indexPath.row)->cellHeight();
    }
}

std::optional<double> QNInvestigationVoteController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == CommentsSection && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNInvestigationVoteController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != CommentsSection || m_commentFrames.isEmpty())
        return nullptr;
    auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
    header->setText(QStringLiteral("热门评论"));
    return header;
}
