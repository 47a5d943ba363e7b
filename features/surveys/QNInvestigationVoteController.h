#pragma once

#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/surveys/QNInvestigationVoteCellsDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNInvestigationVoteModel.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

// The live vote page of one survey ("民意调查"): its head, its options (ticks in choice mode,
// coloured result bars in results mode), the vote button while the user may vote, and the five
// hot comments with praise and report. The first page of the survey pager.
class QNInvestigationVoteController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public QNInvestigationVoteCellsDelegate,
                                      public QNCommentCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString investigation_id READ investigation_id WRITE setInvestigation_id)
public:
    enum Section { HeaderSection, OptionsSection, ButtonSection, CommentsSection };

    Q_INVOKABLE explicit QNInvestigationVoteController(QObject* parent = nullptr);

    QString investigation_id() const { return m_investigation_id; }
    void setInvestigation_id(const QString& id) { m_investigation_id = id; }
    platform::TableView* tableView();
    const std::optional<QNInvestigationVoteModel>& model() const { return m_model; }
    const QList<std::shared_ptr<QNCommentFrames>>& commentFrames() const { return m_commentFrames; }

    // Starts the pull-down refresh, which loads the survey and the hot comments.
    void reloadDataSource();
    // Loads the survey; done runs after its answer or failure, while the page lives.
    void loadSurvey(std::function<void()> done = {});
    // From a vote's sending until the survey reloaded after it has come (or a failure).
    bool isVoting() const { return m_voting; }
    // A vote of this page was accepted: it sends no other.
    bool hasVoted() const { return m_voted; }
    void loadHotComments();
    // The survey's five hot comments ("investigation/comment", type 1) as row layouts; the
    // handler runs only for an answer, and only while the context lives.
    using CommentRows = QList<std::shared_ptr<QNCommentFrames>>;
    static void requestHotComments(const QString& investigationId, QObject* context,
                                   std::function<void(const CommentRows& rows)> handler);

    void investigationVoteOptionCell(QNInvestigationVoteOptionCell* cell) override;
    void investigationVoteBtnCell(QNInvestigationVoteBtnCell* cell) override;
    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void endRefreshing();

    QString m_investigation_id;
    QPointer<platform::TableView> m_tableView;
    std::optional<QNInvestigationVoteModel> m_model;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    bool m_voting = false;
    bool m_voted = false;
};
