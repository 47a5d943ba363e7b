#pragma once

#include "base/QNBaseViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "services/station/QNAudioCollectionModel.h"
#include "services/station/QNPagedList.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class CollectionView;
} // namespace platform

// The user's audio favourites ("我的音频"): a grid of three entries a line, single programmes and
// whole groups, ten a page with pull-down refresh and load-more. An entry opens the detail pager (a
// programme) or the group's list (anything else). "编辑" switches to edit mode: check boxes, a
// fresh grid without refresh controls and a toolbar with "全选" and "删除(%d)"; deleting removes
// the ticked entries at once and sends one request for the programmes and one for the groups.
class QNAudioCollectionViewController : public QNBaseViewController,
                                        public platform::CollectionViewDataSource,
                                        public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNAudioCollectionViewController(QObject* parent = nullptr);
    ~QNAudioCollectionViewController() override;

    int start() const;
    int count() const;
    bool isEnd() const;
    bool isEditing() const;
    QList<std::shared_ptr<QNAudioCollectionModel>> dataArray() const { return m_dataArray; }
    platform::CollectionView* collectionView();
    QWidget* toolbar();
    platform::Button* allBtn() const { return m_allBtn; }
    platform::Button* delBtn() const { return m_delBtn; }
    platform::BarButtonItem* rightItem() const { return m_rightItem; }
    QNPagedList* paging() const { return m_paging; }

    void setupRefresh();
    void rightAction();
    void clickedAll();
    void clicekdDel();
    // Removes the ticked entries from the list only.
    void clicekdDel2();
    // Fills the list with generated entries from start instead of asking the station.
    void reloadDataSourceTest();

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    platform::CollectionView* makeGrid();
    int selectedCount() const;
    void setDeleteCount(int count);

    QList<std::shared_ptr<QNAudioCollectionModel>> m_dataArray;
    QPointer<platform::CollectionView> m_collectionView;
    QPointer<QWidget> m_toolbar;
    QPointer<platform::Button> m_allBtn;
    QPointer<platform::Button> m_delBtn;
    QPointer<platform::BarButtonItem> m_rightItem;
    QPointer<QNPagedList> m_paging;
    int m_testStart = 0;
};
