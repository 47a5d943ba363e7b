#pragma once

#include "base/QNFavouriteState.h"
#include "base/QNBaseViewController.h"
#include "platform/Button.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNAudioGroupModel.h"
#include "services/station/QNPagedList.h"

#include <QPointer>
#include <memory>

namespace platform {
class TableView;
} // namespace platform

// The on-demand programmes of one audio group (or category), ten a page with pull-down refresh
// and load-more: a header with the group's picture and description, made from the first accepted
// answer only, then one QNAudioVod_listCell per programme; a row opens the audio detail pager. The
// star of the navigation bar adds the group to the user's audio favourites or removes it.
class QNAudioListController : public QNBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString group_id READ group_id WRITE setGroup_id)
public:
    Q_INVOKABLE explicit QNAudioListController(QObject* parent = nullptr);
    ~QNAudioListController() override;

    QString group_id() const { return m_group_id; }
    void setGroup_id(const QString& id) { m_group_id = id; }
    std::shared_ptr<QNAudioGroupModel> group() const { return m_group; }
    int start() const;
    int count() const;
    bool isEnd() const;
    bool isFavorite() const { return m_favourite.isOn(); }
    platform::TableView* tableView();
    platform::Button* rightBtn() const { return m_rightBtn; }
    QNPagedList* paging() const { return m_paging; }

    void setupRefresh();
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
    void pageArrived(const QJsonObject& data, const QJsonArray& records, bool replace);

    QString m_group_id;
    std::shared_ptr<QNAudioGroupModel> m_group;
    QNFavouriteState m_favourite;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::Button> m_rightBtn;
    QPointer<QNPagedList> m_paging;
};
