#pragma once

#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNAudioCategoryModel.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class CollectionView;
}

// The earlier grid of audio categories, "音频分类": three tiles a row, filled without a server by
// placeholder categories, five more at the top of the list per load step, complete once it holds
// more than 20. A tile opens the audio list page titled with the category's name.
class QNAudioCategoryViewController : public platform::ViewController,
                                      public platform::CollectionViewDataSource,
                                      public platform::CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("Cell");

    Q_INVOKABLE explicit QNAudioCategoryViewController(QObject* parent = nullptr);

    int start() const { return m_start; }
    bool isLast() const { return m_isLast; }
    QList<std::shared_ptr<QNAudioCategoryModel>> dataArray() const { return m_dataArray; }
    platform::CollectionView* collectionView();

    // The refresh controls' actions.
    void refresh();
    void loadMore();
    void loadStep();

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    int m_start = 0;
    int m_count = 5;
    bool m_isLast = false;
    QPointer<platform::CollectionView> m_collectionView;
    QList<std::shared_ptr<QNAudioCategoryModel>> m_dataArray;
    int m_made = 0; // placeholder categories made so far
};
