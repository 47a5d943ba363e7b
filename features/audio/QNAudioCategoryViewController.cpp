/*
 * Shows a three-column grid of audio categories that it makes up itself. Pulling the header runs
 * refresh(), which empties the list, and pulling the footer runs loadMore(); both go through
 * loadStep(), which adds a batch to m_dataArray, reloads the grid and ends both pull indicators.
 * The grid reads its cells straight from m_dataArray, and a tap pushes a list page titled with the
 * category's name.
 */
#include "features/audio/QNAudioCategoryViewController.h"

#include "base/GWImageService.h"
#include "features/audio/QNAudioCategoryCollectionViewCell.h"
#include "features/audio/QNAudioListViewController.h"
#include "features/radio/QNMusicManager.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioCategoryViewController)

namespace {

// The position in this list also decides the category's id in loadStep(), so reordering the names
// changes which id each one gets.
const QStringList& audioCategoryNames()
{
    static const QStringList names = {QStringLiteral("新闻"), QStringLiteral("音乐"), QStringLiteral("相声"),
                                      QStringLiteral("评书"), QStringLiteral("少儿"), QStringLiteral("健康"),
                                      QStringLiteral("历史"), QStringLiteral("戏曲")};
    return names;
}

} // namespace

QNAudioCategoryViewController::QNAudioCategoryViewController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("音频分类"));
}

platform::CollectionView* QNAudioCategoryViewController::collectionView()
{
    if (m_collectionView)
        return m_collectionView;
    auto* layout = new platform::CollectionViewFlowLayout;
    // Three items and the two one-point gaps between them fill the width exactly: on a 414-point
    // screen an item is about 137.33 wide, and 3 × 137.33 + 2 = 414. The height keeps a 298 to 414
    // ratio, here about 98.9.
    const double w = platform::Screen::mainScreen().width() / 3.0 - 2.0 / 3;
    layout->setItemSize(QSizeF(w, w * 298 / 414));
    layout->setMinimumInteritemSpacing(1);
    layout->setMinimumLineSpacing(1);
    layout->setHeaderReferenceSize(QSizeF(0, 17));
    layout->setFooterReferenceSize(QSizeF(0, 17));
    m_collectionView = new platform::CollectionView(layout, view());
    // The cell class is tied to the identifier here; cellForItemAtIndexPath() relies on it when it
    // casts the dequeued cell and uses it without a check.
    m_collectionView->registerClass<QNAudioCategoryCollectionViewCell>(CellIdentifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    platform::ViewColors::setBackgroundColor(m_collectionView->viewport(), QColor(0xee, 0xee, 0xee));
    m_collectionView->setAlwaysBounceVertical(true);
    m_collectionView->show();
    return m_collectionView;
}

void QNAudioCategoryViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    collectionView();
    viewWillLayoutSubviews();
    // Header and footer are both attached before refreshing begins, because loadStep() looks up
    // each of them on the grid to end it.
    platform::RefreshHeader::attach(m_collectionView, [this] { refresh(); });
    platform::RefreshFooter::attach(m_collectionView, [this] { loadMore(); });
    platform::RefreshHeader::of(m_collectionView)->beginRefreshing();
}

void QNAudioCategoryViewController::viewWillLayoutSubviews()
{
    // The grid fills the page below the bars.
    if (!m_collectionView)
        return;
    const int top = topLayoutGuideLength();
    // The height is held at 0 or more for a view shorter than the bars above it.
    m_collectionView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNAudioCategoryViewController::refresh()
{
    // The batch size and the end flag go back to their starting values along with the list, so
    // loading more works again after the end had been reached.
    m_start = 0;
    m_count = 5;
    m_isLast = false;
    m_dataArray.clear();
    loadStep();
}

void QNAudioCategoryViewController::loadMore()
{
    m_start += m_count;
    // At the end nothing is added, but the footer still has to be told to stop.
    if (m_isLast) {
        platform::RefreshFooter::of(collectionView())->endRefreshing();
        return;
    }
    loadStep();
}

void QNAudioCategoryViewController::loadStep()
{
    // Placeholder categories: the page asks no server.
    const QString host = QNMusicManager::liveStreamHost();
    for (int i = 0; i < m_count; ++i) {
        auto category = std::make_shared<QNAudioCategoryModel>();
        // The running number is not reset by refresh(), so a refreshed grid carries on through the
        // names where the last batch stopped. It wraps after eight: 0 gives id 41 and the first
        // name, 7 gives 48, and 8 gives 41 again.
        const int n = m_made++;
        category->category_id = QString::number(41 + n % audioCategoryNames().size());
        category->category_name = audioCategoryNames().at(n % audioCategoryNames().size());
        category->category_url = host + QStringLiteral("/standin/images/acat-%1.png").arg(category->category_id);
        // New entries go in front, so the grid shows the latest one first and a batch appears in
        // reverse order of making.
        m_dataArray.prepend(category);
    }
    platform::CollectionView* grid = collectionView();
    grid->reloadData();
    // The step does not know which pull started it, so it ends both.
    platform::RefreshHeader::of(grid)->endRefreshing();
    platform::RefreshFooter::of(grid)->endRefreshing();
    // With batches of 5, the fourth step reaches 20 and still allows more; the fifth reaches 25
    // and closes the list until the next refresh.
    if (m_dataArray.size() > 20)
        m_isLast = true;
}

int QNAudioCategoryViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell* QNAudioCategoryViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<QNAudioCategoryCollectionViewCell*>(
        collectionView->dequeueReusableCell(CellIdentifier, indexPath));
    // value() gives a null pointer for a row outside the list, and such a cell is returned
    // unfilled.
    if (const auto category = m_dataArray.value(indexPath.row)) {
        cell->customView()->imageView()->setImageWithURL(QUrl(category->category_url),
                                                         GWImageService::imageNamed(QStringLiteral("default200")),
                                                         platform::ImageLoader::RefreshCached);
        cell->customView()->label()->setText(category->category_name);
    }
    return cell;
}

void QNAudioCategoryViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                             const platform::IndexPath& indexPath)
{
    // The cell stays grey while selected, so the selection is dropped at once, even when no page
    // can be opened.
    collectionView->deselectItemAtIndexPath(indexPath);
    const auto category = m_dataArray.value(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    // The checks come before the list page is created, because without a navigation controller
    // nothing would take it over.
    if (!category || !navigation)
        return;
    auto* list = new QNAudioListViewController;
    list->setTitle(category->category_name);
    navigation->pushViewController(list, true);
}
