/*
 * Declares a survey page that is its table's data source and delegate and also the delegate of its
 * options cell. Its state is an id set from outside, the survey's raw JSON, the card frame derived
 * from it and the comment frames; the two loaders fill these and the table callbacks read them.
 * The id has to be set first, because viewDidLoad starts both requests with it.
 */
#pragma once

#include "features/community/QNCommentFrames.h"
#include "features/surveys/QNInvestigationVoteCell.h"
#include "features/surveys/QNInvestigationtFrames.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

// A second survey page ("民意调查"): the survey's card, all its options as controls in one cell
// with the vote button, and five comments under "评论". It votes without asking for a login and
// loads the survey again after every answer.
class QNInvestigationDetailViewController : public platform::ViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public QNInvestigationVoteCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString investigation_id READ investigation_id WRITE setInvestigation_id)
public:
    Q_INVOKABLE explicit QNInvestigationDetailViewController(QObject* parent = nullptr);

    QString investigation_id() const { return m_investigation_id; }
    // Only stores the id; a page already loaded keeps its survey and comments until the loaders
    // are called again.
    void setInvestigation_id(const QString& id) { m_investigation_id = id; }
    platform::TableView* tableView();
    const QJsonObject& dataSource() const { return m_dataSource; }
    const std::optional<QNInvestigationtFrames>& investigationtFrames() const { return m_frames; }
    const QList<std::shared_ptr<QNCommentFrames>>& commentFrames() const { return m_commentFrames; }

    void loadInvestigationData();
    void loadCommentWithInvestigationId();
    // Takes all chosen option ids in one string; an empty one sends no request.
    void investigationVoteCell(const QString& optionIds) override;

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

private:
    QString m_investigation_id;
    QPointer<platform::TableView> m_tableView;
    // The data object of the latest answer, kept raw because the options cell takes both its
    // content and its height from it.
    QJsonObject m_dataSource;
    // Empty until the first survey answer, which is different from a frame holding an empty
    // survey.
    std::optional<QNInvestigationtFrames> m_frames;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
};
