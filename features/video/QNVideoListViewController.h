#pragma once

#include "base/QNFavouriteState.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "services/station/QNPagedList.h"

#include "base/QNBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNVideoGroupModel.h"

#include <QPointer>

// The videos of one group or category ("video/play_list", 10 a page, the next page from the
// number of videos received), under a header of the group's picture (7/16 of the width high)
// and description. The navigation bar's button collects the group ("type" "2"); a row opens
// the on-demand pager. The rows of the last load stay until the first page answers.
class QNVideoListViewController : public QNBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString videoType READ videoType WRITE setVideoType)
public:
    Q_INVOKABLE explicit QNVideoListViewController(QObject* parent = nullptr);
    ~QNVideoListViewController() override;

    QString videoType() const { return m_videoType; }
    void setVideoType(const QString& videoType) { m_videoType = videoType; }
    const QNVideoGroupModel& group() const { return m_group; }
    bool isFavorite() const { return m_favourite.isOn(); }
    platform::TableView* tableView();
    QNPagedList* paging() const { return m_paging; }
    platform::Button* rightBtn() const { return m_rightBtn; }

    void isfavorite();
    void collectionAction();
    QWidget* tableHeaderView();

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
    QString m_videoType;
    QNVideoGroupModel m_group;
    QNFavouriteState m_favourite;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNPagedList> m_paging;
    QPointer<platform::Button> m_rightBtn;
};
