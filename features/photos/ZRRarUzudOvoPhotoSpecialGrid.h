#pragma once

#include "base/GWSingleArrayDataSource.h"
#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class GWAppBaseViewController;

// The topics of the photo section on a page: a search bar under the navigation bar and two
// columns of topic tiles. The first 20 topics of the topic city load once; a search shows the
// matching topics until its text is emptied, which brings the full list back without a request.
// A tap hands the topic to the page.
class ZRRarUzudOvoPhotoSpecialGrid : public QObject,
                                     public platform::CollectionViewDelegateFlowLayout,
                                     public VRTSearchTextFieldAndButtonDelegate {
    Q_OBJECT
public:
    using Topics = QList<ZRRarUzudOvoPhotoSpecialInfo>;
    using ChooseHandler = std::function<void(const ZRRarUzudOvoPhotoSpecialInfo& special)>;
    static inline const QString CellIdentifier = QStringLiteral("cell");
    static inline const QString NothingFoundTip = QStringLiteral("没有找到相关专题");

    // Adds the search bar and the grid (below the bar, down to bottom) to the page's view.
    ZRRarUzudOvoPhotoSpecialGrid(GWAppBaseViewController* page, int bottom, ChooseHandler choose);
    ~ZRRarUzudOvoPhotoSpecialGrid() override;

    const Topics& photoSpecialArray() const { return m_photoSpecialArray; }
    const Topics& allPhotoSpecialArray() const { return m_allPhotoSpecialArray; }
    platform::CollectionView* collectionView() const { return m_collectionView; }
    VRTSearchTextFieldAndButtonView* searchTextFieldAndButtonView() const { return m_searchView; }

    void loadTopics();
    void searchButtonTouched(QWidget* sender, const QString& searchContent) override;
    void searchTextFieldEditingChanged(platform::TextField* textField) override;

    std::optional<QSizeF> sizeForItemAtIndexPath(platform::CollectionView* collectionView,
                                                 platform::CollectionViewFlowLayout* layout,
                                                 const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView* collectionView,
                                                               platform::CollectionViewFlowLayout* layout,
                                                               int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

private:
    void showTopics(const Topics& topics);

    QPointer<GWAppBaseViewController> m_page;
    ChooseHandler m_choose;
    Topics m_photoSpecialArray;
    Topics m_allPhotoSpecialArray;
    QPointer<VRTSearchTextFieldAndButtonView> m_searchView;
    QPointer<platform::CollectionView> m_collectionView;
    std::unique_ptr<GWSingleArrayDataSource> m_dataSource;
};
