/*
 * Shows the audio or video categories as a three-column grid and opens the list page of the one
 * tapped. viewDidLoad builds the grid and starts the request; loadCategories parses the answer and
 * hands it to a callback, which adds it to m_dataArray and reloads the grid. The data source and
 * selection methods read that same array. m_isAudio picks the request path, so it has to be set
 * before the view loads.
 */
#include "features/video/QNVidelCategoryCollectionViewController.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelCategoryCollectionViewCell.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVidelCategoryCollectionViewController)

QNVidelCategoryCollectionViewController::QNVidelCategoryCollectionViewController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("全部分组"));
    const double W = platform::Screen::mainScreen().width();
    m_layout = new platform::CollectionViewFlowLayout(this);
    m_layout->setItemSize(itemSize(W));
    m_layout->setMinimumInteritemSpacing(1);
    m_layout->setMinimumLineSpacing(1);
    m_layout->setHeaderReferenceSize(QSizeF(W, BandHeight));
    m_layout->setFooterReferenceSize(QSizeF(W, BandHeight));
}

QNVidelCategoryCollectionViewController::~QNVidelCategoryCollectionViewController() = default;

QSizeF QNVidelCategoryCollectionViewController::itemSize(double screenWidth)
{
    // Three tiles and the two gaps of 1 between them fill the width: 320 gives tiles of 106, and 3
    // * 106 + 2 is 320. The height is then 99.375. The 2 here belongs to the item spacing set in
    // the constructor, so they change together.
    const double w = screenWidth / 3 - 2.0 / 3;
    return QSizeF(w, w * 15 / 16);
}

const QList<QColor>& QNVidelCategoryCollectionViewController::colors()
{
    // Built once and shared; cellForItemAtIndexPath goes round the list by its size, so colours
    // can be added, but it must not become empty.
    static const QList<QColor> colors{QColor(0x52, 0xcc, 0xb4), QColor(0x5a, 0x9b, 0xe0), QColor(0xf2, 0xb5, 0x23),
                                      QColor(0xf9, 0x70, 0x70), QColor(0xf6, 0xaa, 0x32), QColor(0x43, 0xbd, 0xe6)};
    return colors;
}

void QNVidelCategoryCollectionViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    m_collectionView = new platform::CollectionView(m_layout, view());
    // The layout was made in the constructor as the controller's child; from here on it lives as
    // long as the grid.
    m_layout->setParent(m_collectionView);
    m_collectionView->registerClass<QNVidelCategoryCollectionViewCell>(CellIdentifier);
    platform::ViewColors::setBackgroundColor(m_collectionView, QColor(0xee, 0xee, 0xee));
    m_collectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setAlwaysBounceVertical(true);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // Called by hand so that the grid has its place before it is shown.
    viewWillLayoutSubviews();
    m_collectionView->show();
    reloadDataSource();
}

void QNVidelCategoryCollectionViewController::viewWillLayoutSubviews()
{
    // A layout can come before viewDidLoad has made the grid.
    if (!m_collectionView)
        return;
    // Inside a navigation stack the grid starts below the status and navigation bars; otherwise it
    // fills the view.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // The height stops at 0 when the view is shorter than the bars.
    m_collectionView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNVidelCategoryCollectionViewController::reloadDataSource()
{
    QPointer<QNVidelCategoryCollectionViewController> self(this);
    loadCategories(this, m_isAudio, [self](const QList<QNVidelCategoryModel>& categories) {
        // self needs no test here: loadCategories tests the same page before it calls back.
        self->m_dataArray.append(categories);
        if (self->m_collectionView)
            self->m_collectionView->reloadData();
    });
}

void QNVidelCategoryCollectionViewController::loadCategories(
    platform::ViewController* page, bool isAudio, std::function<void(const QList<QNVidelCategoryModel>&)> loaded)
{
    const QString path = isAudio ? QStringLiteral("audio/category") : QStringLiteral("video/category");
    // Each way out of the two handlers below hides this again, unless the page itself has gone.
    QNHUD::showHudInView(page, page->view(), QStringLiteral("刷新数据..."));
    QPointer<platform::ViewController> self(page);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(path), {{QStringLiteral("is_all"), QStringLiteral("0")}},
        [self, loaded](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            // A refused answer shows the station's own text, and loaded is not called, so the
            // caller's list stays as it was.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            QList<QNVidelCategoryModel> categories;
            // A missing key yields an empty object or array in Qt, so loaded then gets an empty
            // list instead of an error.
            const QJsonArray list =
                answer.value(QLatin1String("data")).toObject().value(QLatin1String("category_list")).toArray();
            for (const QJsonValue& entry : list) {
                // Entries that are not objects are skipped.
                if (entry.isObject())
                    categories.append(QNVidelCategoryModel(entry.toObject()));
            }
            loaded(categories);
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

int QNVidelCategoryCollectionViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell* QNVidelCategoryCollectionViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<QNVidelCategoryCollectionViewCell*>(
        collectionView->dequeueReusableCell(CellIdentifier, indexPath));
    // Covers both an empty reuse queue and a cell of another class.
    if (!cell)
        cell = new QNVidelCategoryCollectionViewCell(CellIdentifier);
    // An index past the data leaves the cell's text and colour untouched.
    if (indexPath.item() < m_dataArray.size()) {
        cell->label()->setText(m_dataArray.at(indexPath.item()).category_name);
        // The colours repeat after six: item 7 takes 7 % 6 = 1, the second colour. The transparent
        // background lets the tile's pressed grey show through the label.
        cell->label()->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                         .arg(colors().at(indexPath.item() % colors().size()).name()));
    }
    return cell;
}

void QNVidelCategoryCollectionViewController::didSelectItemAtIndexPath(platform::CollectionView*,
                                                                       const platform::IndexPath& indexPath)
{
    // The same bound as for the cells, so that at() stays within the list.
    if (indexPath.item() >= m_dataArray.size())
        return;
    const QNVidelCategoryModel& category = m_dataArray.at(indexPath.item());
    // Both pages get the category's id, but under different names: group_id for audio, videoType
    // for video.
    platform::ViewController* page = m_isAudio
        ? QNPageFactory::makePage(QStringLiteral("QNAudioListController"), category.category_name,
                                  {{QStringLiteral("group_id"), category.category_id}})
        : QNPageFactory::makePage(QStringLiteral("QNVideoListViewController"), category.category_name,
                                  {{QStringLiteral("videoType"), category.category_id}});
    // The push hands the page to the navigation stack; without a stack nobody would own it, so it
    // is deleted.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}
