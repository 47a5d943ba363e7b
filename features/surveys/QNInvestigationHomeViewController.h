#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNPageRequests.h"
#include "features/surveys/QNInvestigationtFrames.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

// "民意调查": the survey cards, ten a page (pull down from the start, pull up for the page after
// the rows shown, which waits while a request is in flight; a pull-down drops the answer of a
// request in flight; the position moves only with the rows). A card opens the survey pager; the
// floating button opens the suggestion form for a logged-in user. A card follows the voter count
// of its survey as the survey's pages receive it (surveyArrived()).
class QNInvestigationHomeViewController : public QNBaseViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNInvestigationHomeViewController(QObject* parent = nullptr);

    int start() const { return m_requests.start(); }
    int count() const { return m_requests.pageSize(); }
    platform::TableView* tableView();
    const QList<QNInvestigationtFrames>& investigaionFrames() const { return m_frames; }
    platform::Button* comentBtn() const { return m_comentBtn; }

    // The header's action: the footer back, and the first page asked again.
    void pulledDown();
    // Asks for the first page (the header's reload) or the one after the rows (the footer).
    void loadInvestigationData(bool nextPage = false);
    void composeInvesComent();
    // A survey page received the survey's record ("investigation/detail"'s "data"): every list
    // open shows its voter count.
    static void surveyArrived(const QString& investigationId, const QJsonObject& data);
    QWidget* tableFooterView();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void endRefreshing();
    void voteCountArrived(const QString& investigationId, const QVariant& voteNum);

    QNPageRequests m_requests; // a reload drops the answers of earlier requests
    QPointer<platform::TableView> m_tableView;
    QList<QNInvestigationtFrames> m_frames;
    QPointer<platform::Button> m_comentBtn;
};
