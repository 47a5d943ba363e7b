#pragma once

#include "base/QNBaseViewController.h"
#include "features/video/QNVideoCollectionCellDelegate.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNPagedList.h"
#include "services/station/QNVideoCollectionModel.h"

#include <QList>
#include <QPointer>
#include <memory>

// "我的视频": the user's collected programmes and groups, three tiles a row ("video/my_collection",
// 10 a page). "编辑" starts edit mode on a new table without refresh controls, with a toolbar of
// "全选"/"取消全选" and "删除(%d)"; deleting removes the selected tiles at once and tells the
// station, programmes first ("flag" "1"), then groups and anything else ("flag" "2"). Outside edit
// mode a tile opens the programme's pager or the group's list.
class QNVideoCollectionViewController : public QNBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public QNVideoCollectionCellDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoCollectionViewController(QObject* parent = nullptr);
    ~QNVideoCollectionViewController() override;

    QList<std::shared_ptr<QNVideoCollectionModel>> dataArray() const { return m_dataArray; }
    platform::TableView* tableView();
    QWidget* toolbar();
    platform::Button* allBtn() const { return m_allBtn; }
    platform::Button* delBtn() const { return m_delBtn; }
    QNPagedList* paging() const { return m_paging; }
    bool isEditing() const { return m_editing; }

    void rightAction();
    void clickedAll();
    void clicekdDel();
    bool videoCollectionCell(QNVideoCollectionCell* cell) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void setDeleteCount(int count);
    int selectedCount() const;

    QList<std::shared_ptr<QNVideoCollectionModel>> m_dataArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_toolbar;
    QPointer<platform::Button> m_allBtn;
    QPointer<platform::Button> m_delBtn;
    QPointer<QNPagedList> m_paging;
    bool m_editing = false;
};
