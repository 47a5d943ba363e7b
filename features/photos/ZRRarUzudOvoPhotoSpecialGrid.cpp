/*
 * Fills a page's view with a topic search bar and a two-column grid, and passes the tapped topic
 * to the handler given by the page. loadTopics() and searchButtonTouched() send the requests, and
 * their topics reach the screen through showTopics(), which replaces the shown list and refills
 * the data source. A second list, written only by loadTopics(), keeps the loaded topics so that
 * emptying the search text can restore them. The constructor requests nothing, so the owner has to
 * call loadTopics().
 */
#include "features/photos/ZRRarUzudOvoPhotoSpecialGrid.h"

#include "base/GWAppBaseViewController.h"
#include "base/GWSingleArrayDataSource.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "base/ZRAppConfig.h"
#include "features/photos/ZRSuiShouPaSpecialCollectionViewCell.h"
#include "platform/Button.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

ZRRarUzudOvoPhotoSpecialGrid::ZRRarUzudOvoPhotoSpecialGrid(GWAppBaseViewController* page, int bottom,
                                                           ChooseHandler choose)
    : QObject(page)
    , m_page(page)
    , m_choose(std::move(choose))
{
    const int w = platform::Screen::mainScreen().width();
    platform::ViewColors::setBackgroundColor(page->view(), QColor(240, 245, 249));
    m_searchView = new VRTSearchTextFieldAndButtonView(page->view());
    m_searchView->setGeometry(0, 64, w, 56);
    m_searchView->setDelegate(this);
    m_searchView->searchButton()->setBackgroundColor(QColor(252, 113, 36));
    m_searchView->show();

    auto* layout = new platform::CollectionViewFlowLayout;
    layout->setMinimumInteritemSpacing(8);
    layout->setMinimumLineSpacing(8);
    m_collectionView = new platform::CollectionView(layout, page->view());
    // The grid starts at 120, where the search bar ends (64 + 56), and the same 120 comes off its
    // height so that its lower edge lands on bottom.
    m_collectionView->setGeometry(0, 120, w, bottom - 120);
    m_collectionView->registerClass<ZRSuiShouPaSpecialCollectionViewCell>(CellIdentifier);
    m_dataSource = std::make_unique<GWSingleArrayDataSource>(
        QVariantList(), CellIdentifier, [](QWidget* cell, const QVariant& item) {
            if (auto* tile = qobject_cast<ZRSuiShouPaSpecialCollectionViewCell*>(cell))
                tile->configureForPhotoSpecialInfo(item.value<ZRRarUzudOvoPhotoSpecialInfo>());
        });
    m_collectionView->setDataSource(m_dataSource.get());
    m_collectionView->setDelegate(this);
    m_collectionView->show();
}

// The collection view is a child of the page's view and can outlive this object, so the data
// source and delegate pointers it was given are cleared here. If the page's view went first, the
// QPointer is null and there is nothing to clear.
ZRRarUzudOvoPhotoSpecialGrid::~ZRRarUzudOvoPhotoSpecialGrid()
{
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

void ZRRarUzudOvoPhotoSpecialGrid::loadTopics()
{
    auto params = std::make_shared<ZRPhotoSpecialInterfaceParams>();
    params->pageNumber = QStringLiteral("20");
    params->currentPage = QStringLiteral("1");
    params->city_code = ZRAppConfig::shareInstance().photoTopicCityCode();
    // The answer can arrive after the page and this child object are gone; the QPointer then reads
    // null and the handler returns.
    const QPointer<ZRRarUzudOvoPhotoSpecialGrid> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().photoSpecialListWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const Topics topics = result.returnObject.value<Topics>();
            self->m_allPhotoSpecialArray.append(topics);
            self->showTopics(self->m_photoSpecialArray + topics);
        },
        [](const platform::Error&) {});
}

void ZRRarUzudOvoPhotoSpecialGrid::showTopics(const Topics& topics)
{
    m_photoSpecialArray = topics;
    QVariantList items;
    items.reserve(topics.size());
    for (const auto& topic : topics)
        items.append(QVariant::fromValue(topic));
    // The data source needs the new items before the reload. m_photoSpecialArray holds the same
    // topics in the same order, so a tapped row can index straight into it.
    m_dataSource->setItems(items);
    m_collectionView->reloadData();
}

void ZRRarUzudOvoPhotoSpecialGrid::searchButtonTouched(QWidget*, const QString& searchContent)
{
    auto params = std::make_shared<ZRkeyWordSearchPhotoSpecialInterfaceParams>();
    params->key_word = searchContent;
    params->currentPage = QStringLiteral("1");
    params->pageNumber = QStringLiteral("10");
    const QPointer<ZRRarUzudOvoPhotoSpecialGrid> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().keyWordSearchPhotoSpecialWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (self)
                self->showTopics(result.returnObject.value<Topics>());
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->showTopics({});
            if (self->m_page)
                self->m_page->showTipWithContent(NothingFoundTip);
        });
}

void ZRRarUzudOvoPhotoSpecialGrid::searchTextFieldEditingChanged(platform::TextField* textField)
{
    if (textField && textField->text().isEmpty())
        showTopics(m_allPhotoSpecialArray);
}

std::optional<QSizeF> ZRRarUzudOvoPhotoSpecialGrid::sizeForItemAtIndexPath(platform::CollectionView*,
                                                                           platform::CollectionViewFlowLayout*,
                                                                           const platform::IndexPath&)
{
    // Two tiles share what the side insets (14 + 14) and the gap of 8 leave: on a width of 375
    // each gets (375 - 28 - 8) * 0.5 = 169.5. A change to the insets or the spacing has to be made
    // here too, or two tiles may no longer fit in a row.
    return QSizeF((platform::Screen::mainScreen().width() - 28 - 8) * 0.5, 126);
}

std::optional<platform::EdgeInsets> ZRRarUzudOvoPhotoSpecialGrid::insetForSectionAtIndex(
    platform::CollectionView*, platform::CollectionViewFlowLayout*, int)
{
    return platform::EdgeInsets{10, 14, 8, 14};
}

void ZRRarUzudOvoPhotoSpecialGrid::didSelectItemAtIndexPath(platform::CollectionView*,
                                                            const platform::IndexPath& indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_photoSpecialArray.size() && m_choose)
        m_choose(m_photoSpecialArray.at(indexPath.row));
}
