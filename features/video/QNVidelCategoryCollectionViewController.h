#pragma once

#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"

#include "base/QNBaseViewController.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "services/station/QNVidelCategoryModel.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>

// "全部分组": the categories of one medium in a grid of three coloured name tiles a row, loaded
// once when the view loads. Video ("video/category") tiles open the video group list, audio
// ("audio/category", isAudio) tiles the audio on-demand list, each by its registered class
// name, titled with the category's name.
class QNVidelCategoryCollectionViewController : public QNBaseViewController,
                                                public platform::CollectionViewDataSource,
                                                public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
    Q_PROPERTY(bool isAudio READ isAudio WRITE setIsAudio)
public:
    static inline const QString CellIdentifier = QStringLiteral("Cell");
    static constexpr double BandHeight = 17;

    Q_INVOKABLE explicit QNVidelCategoryCollectionViewController(QObject* parent = nullptr);
    ~QNVidelCategoryCollectionViewController() override;

    bool isAudio() const { return m_isAudio; }
    void setIsAudio(bool isAudio) { m_isAudio = isAudio; }
    QList<QNVidelCategoryModel> dataArray() const { return m_dataArray; }
    static const QList<QColor>& colors();
    // The tile for a screen width: W / 3 − 2/3 wide, 15/16 of that high.
    static QSizeF itemSize(double screenWidth);
    platform::CollectionView* collectionView() const { return m_collectionView; }
    platform::CollectionViewFlowLayout* layout() const { return m_layout; }

    void reloadDataSource();
    // The categories of the medium for page (HUD "刷新数据..." in its view, hints on a refusal or a
    // failure); loaded gets them in answer order while the page lives.
    static void loadCategories(platform::ViewController* page, bool isAudio,
                               std::function<void(const QList<QNVidelCategoryModel>&)> loaded);

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    bool m_isAudio = false;
    QList<QNVidelCategoryModel> m_dataArray;
    QPointer<platform::CollectionViewFlowLayout> m_layout;
    QPointer<platform::CollectionView> m_collectionView;
};
