#pragma once

#include "platform/TableView.h"
#include "services/station/QNPagedList.h"

#include "base/QNBaseViewController.h"
#include "features/video/QNVidelShortCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNVidelShort_listModel.h"

#include <QList>
#include <QPointer>
#include <memory>

// "短视频": the short videos of one group ("video/short_list", 10 a page), each played in place
// in a tile of its own row; a praise raises the row's record and likes the video, a share
// shares its name. The shared short-video player is reset whenever the page goes off screen.
class QNVidelShortViewController : public QNBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public QNVidelShortCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString group_id READ group_id WRITE setGroup_id)
public:
    Q_INVOKABLE explicit QNVidelShortViewController(QObject* parent = nullptr);
    ~QNVidelShortViewController() override;

    QString group_id() const { return m_group_id; }
    void setGroup_id(const QString& groupId) { m_group_id = groupId; }
    QList<std::shared_ptr<QNVidelShort_listModel>> dataArray() const { return m_dataArray; }
    platform::TableView* tableView();
    QNPagedList* paging() const { return m_paging; }

    bool videlShortCellPraise(QNVidelShortCell* cell) override;
    bool videlShortCellShare(QNVidelShortCell* cell) override;
    bool videlShortCellText(QNVidelShortCell* cell) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    QString m_group_id;
    QList<std::shared_ptr<QNVidelShort_listModel>> m_dataArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNPagedList> m_paging;
};
