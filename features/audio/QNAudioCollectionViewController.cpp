/*
 * Shows the favourites in a grid fed by a QNPagedList, whose callback turns each answer into
 * entries of m_dataArray and whose reload hook redraws the grid. The entries carry their own edit
 * and tick flags, so a mode change, a tap or "全选" alters the entries first and then reloads the
 * grid, and the cells are drawn from them. Edit mode itself has no flag of its own: it is read
 * from the title of the right bar button. Entering it swaps the grid for a new one, and leaving it
 * attaches the refresh controls again, so code here has to reach the grid through m_collectionView
 * and not keep an older pointer.
 */
#include "features/audio/QNAudioCollectionViewController.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioCollectionCell.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNAudioListController.h"
#include "features/audio/QNAudioPageView2Controller.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNPagedList.h"

#include <QRandomGenerator>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioCollectionViewController)

namespace qnaudiocollectionviewcontroller {

// Also the marker of the normal mode: isEditing() compares the bar button's title with this text,
// so the button must carry exactly this string outside edit mode.
const QString EditTitle = QStringLiteral("编辑");

// The fixed size of 135 by 37 is repeated in the arithmetic of viewWillLayoutSubviews(); change
// both together.
platform::Button* toolbarButton(QWidget* parent, const QString& title, const QColor& titleColor,
                                const QColor& background, const QColor& border)
{
    auto* button = new platform::Button(parent);
    button->resize(135, 37);
    button->setTitleFont(platform::systemFont(18));
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->setBackgroundColor(background);
    button->setCornerRadius(3);
    button->setBorder(0.5, border);
    return button;
}

} // namespace qnaudiocollectionviewcontroller

using namespace qnaudiocollectionviewcontroller;

QNAudioCollectionViewController::QNAudioCollectionViewController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("我的音频"));
}

QNAudioCollectionViewController::~QNAudioCollectionViewController() = default;

// Zero until viewDidLoad() has made the pager.
int QNAudioCollectionViewController::start() const
{
    return m_paging ? m_paging->start() : 0;
}

int QNAudioCollectionViewController::count() const
{
    return QNPagedList::PageSize;
}

bool QNAudioCollectionViewController::isEnd() const
{
    return m_paging && m_paging->isEnd();
}

// True for a title other than EditTitle, and false as long as the bar button does not exist, so it
// can be asked before the view loads.
bool QNAudioCollectionViewController::isEditing() const
{
    return m_rightItem && m_rightItem->title() != EditTitle;
}

void QNAudioCollectionViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    m_rightItem = new platform::BarButtonItem(
        EditTitle, [this] { rightAction(); }, this);
    navigationItem()->setRightBarButtonItem(m_rightItem);
    collectionView()->show();
    // The toolbar is built hidden at load time, which also creates m_allBtn and m_delBtn; the edit
    // actions use both without a null test.
    toolbar()->hide();
    viewWillLayoutSubviews();

    QNPagedList::Options options;
    options.modulePath = QStringLiteral("audio/my_favorites");
    options.listKey = QStringLiteral("audios");
    options.endOfList = QNPagedList::EndOfList::FooterEnded;
    options.failureHint = QNUserTool::userDesp();
    options.reload = [this] {
        if (m_collectionView)
            m_collectionView->reloadData();
    };
    // A refresh arrives with replace set and empties the list first; a further page is appended to
    // what is there.
    m_paging = new QNPagedList(
        collectionView(), options,
        [this](const QJsonObject&, const QJsonArray& records, bool replace) {
            if (replace)
                m_dataArray.clear();
            for (const QJsonValue& record : records)
                m_dataArray.append(std::make_shared<QNAudioCollectionModel>(record.toObject()));
        },
        {}, this);
    // Sets the user_id field, so it has to run before the first refresh begins.
    setupRefresh();
    m_paging->header()->beginRefreshing();
}

// Runs at load and again on leaving edit mode. The second run is needed because rightAction() has
// put a different grid in place, and the pager has to be bound to that one with its controls. The
// user id is read anew each time.
void QNAudioCollectionViewController::setupRefresh()
{
    if (!m_paging)
        return;
    m_paging->setFields({{QStringLiteral("user_id"), QNUserTool::user_ID()}});
    m_paging->setScrollView(collectionView());
    m_paging->setupRefresh(false);
}

// Returns a new grid without storing, showing or placing it; the callers store it in
// m_collectionView and viewWillLayoutSubviews() gives it its frame.
platform::CollectionView* QNAudioCollectionViewController::makeGrid()
{
    const double W = platform::Screen::mainScreen().width();
    // The 26 points are two side insets of 7 and two gaps of 6. At a width of 375 a tile is about
    // 116.3 wide, and 3 * 116.3 + 12 + 14 fills the line. The 30 points added to the height hold
    // the caption.
    const double c = (W - 26) / 3;
    auto* layout = new platform::CollectionViewFlowLayout;
    layout->setItemSize(QSizeF(c, c + 30));
    layout->setMinimumInteritemSpacing(6);
    layout->setMinimumLineSpacing(6);
    layout->setHeaderReferenceSize(QSizeF(W, 17));
    layout->setFooterReferenceSize(QSizeF(W, 17));
    // 7 points free at both sides.
    layout->setSectionInset(platform::EdgeInsets{0, 7, 0, 7});
    auto* grid = new platform::CollectionView(layout, view());
    grid->registerClass<QNAudioCollectionCell>(QNAudioCollectionCell::ReuseIdentifier);
    grid->setDataSource(this);
    grid->setDelegate(this);
    grid->setAlwaysBounceVertical(true);
    grid->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    return grid;
}

// Makes the grid on first use, and again should the stored one have been destroyed, since the
// QPointer is null then.
platform::CollectionView* QNAudioCollectionViewController::collectionView()
{
    if (!m_collectionView)
        m_collectionView = makeGrid();
    return m_collectionView;
}

QWidget* QNAudioCollectionViewController::toolbar()
{
    if (m_toolbar)
        return m_toolbar;
    m_toolbar = new QWidget(view());
    platform::ViewColors::setBackgroundColor(m_toolbar, QColor(0xf7, 0xf7, 0xf7));
    m_allBtn =
        toolbarButton(m_toolbar, QStringLiteral("全选"), QColor(0x66, 0x66, 0x66), Qt::white, QColor(0xbc, 0xbc, 0xbc));
    // Shown while the button is selected, so clickedAll() only has to switch the state and not the
    // text.
    m_allBtn->setTitle(QStringLiteral("取消全选"), platform::ControlState::Selected);
    connect(m_allBtn, &QAbstractButton::clicked, this, &QNAudioCollectionViewController::clickedAll);
    m_delBtn =
        toolbarButton(m_toolbar, QStringLiteral("删除"), Qt::white, QColor(0xf9, 0x70, 0x70), QColor(0xe6, 0x57, 0x57));
    connect(m_delBtn, &QAbstractButton::clicked, this, &QNAudioCollectionViewController::clicekdDel);
    return m_toolbar;
}

// Places the grid between the bars and, in edit mode, above the toolbar. Called directly after
// each change of mode too, because a new grid has no frame yet and the toolbar takes or frees its
// strip.
void QNAudioCollectionViewController::viewWillLayoutSubviews()
{
    if (!m_collectionView)
        return;
    const int W = view()->width();
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int barHeight = platform::Screen::mainScreen().width() >= 414 ? 49 : 44;
    // isVisibleTo() tells whether the toolbar itself is hidden, even while the page is not on
    // screen; isVisible() would be false then.
    const bool editing = m_toolbar && m_toolbar->isVisibleTo(view());
    const int bottom = view()->height() - (editing ? barHeight : 0);
    m_collectionView->setGeometry(0, top, W, std::max(0, bottom - top));
    if (m_toolbar) {
        m_toolbar->setGeometry(0, view()->height() - barHeight, W, barHeight);
        // Flexible spaces around and between the two buttons.
        const int gap = (W - 2 * 135) / 3;
        // At a width of 375 the gap is (375 - 270) / 3 = 35, which puts the buttons at 35 and 205
        // and leaves 35 at the right.
        m_allBtn->move(gap, (barHeight - 37) / 2);
        m_delBtn->move(2 * gap + 135, (barHeight - 37) / 2);
    }
}

// --- edit mode -----------------------------------------------------------------------------

void QNAudioCollectionViewController::rightAction()
{
    // Read before the title changes, because isEditing() is derived from that title.
    const bool entering = !isEditing();
    m_rightItem->setTitle(entering ? QStringLiteral("完成") : EditTitle);
    for (const auto& entry : std::as_const(m_dataArray)) {
        // Leaving edit mode clears the ticks as well, so the next round starts with nothing
        // chosen.
        entry->isEdit = entering;
        if (!entering)
            entry->isSelect = false;
    }
    if (entering) {
        // A fresh grid without refresh controls: nothing pulls while editing.
        if (platform::CollectionView* old = m_collectionView) {
            // deleteLater() keeps the old grid alive until the event loop runs again; detached, it
            // can no longer ask this controller for cells in the meantime.
            old->setDataSource(nullptr);
            old->setDelegate(nullptr);
            old->hide();
            old->deleteLater();
        }
        m_collectionView = makeGrid();
        m_collectionView->show();
        if (m_paging)
            m_paging->setScrollView(m_collectionView);
        toolbar()->show();
        // The grid just made is a later sibling and would otherwise lie over the toolbar.
        toolbar()->raise();
    } else {
        // Puts back the caption without a count and the unselected "全选", so the toolbar is in its
        // first state when it is shown again.
        m_delBtn->setTitle(QStringLiteral("删除"));
        m_allBtn->setSelected(false);
        toolbar()->hide();
        setupRefresh();
    }
    viewWillLayoutSubviews();
    collectionView()->reloadData();
}

int QNAudioCollectionViewController::selectedCount() const
{
    return int(std::count_if(m_dataArray.cbegin(), m_dataArray.cend(), [](const auto& e) { return e->isSelect; }));
}

void QNAudioCollectionViewController::setDeleteCount(int count)
{
    m_delBtn->setTitle(QStringLiteral("删除(%1)").arg(count));
}

void QNAudioCollectionViewController::clickedAll()
{
    if (!isEditing())
        return;
    // The button's own selected state decides the direction, not the number of ticks: unselected
    // ticks every entry, selected clears them all.
    const bool all = !m_allBtn->isSelected();
    m_allBtn->setSelected(all);
    for (const auto& entry : std::as_const(m_dataArray)) {
        entry->isEdit = true;
        entry->isSelect = all;
    }
    if (all)
        setDeleteCount(int(m_dataArray.size()));
    else
        m_delBtn->setTitle(QStringLiteral("删除"));
    collectionView()->reloadData();
}

// Splits the list in one pass into entries to keep and two lists of ids, because programmes and
// groups are removed by separate requests.
void QNAudioCollectionViewController::clicekdDel()
{
    if (!isEditing())
        return;
    QStringList programmes;
    QStringList groups;
    QList<std::shared_ptr<QNAudioCollectionModel>> kept;
    for (const auto& entry : std::as_const(m_dataArray)) {
        if (!entry->isSelect) {
            kept.append(entry);
            continue;
        }
        (entry->isProgramme() ? programmes : groups).append(entry->ID);
    }
    // With nothing ticked the list stays as it is and no request goes out.
    if (programmes.isEmpty() && groups.isEmpty()) {
        QNHUD::showHint(QStringLiteral("没有要删除的数据."));
        return;
    }
    // The grid is updated before the requests are sent. A failure only shows a hint; the removed
    // entries are not put back here.
    m_dataArray = kept;
    setDeleteCount(0);
    collectionView()->reloadData();
    const auto failed = [] { QNHUD::showHint(QNUserTool::userDesp()); };
    // The kind sent along is "1" for programmes and "2" for groups, and a request is skipped when
    // its list is empty.
    if (!programmes.isEmpty())
        QNAudioFavoriteRequests::edit(programmes, false, QStringLiteral("1"), failed);
    if (!groups.isEmpty())
        QNAudioFavoriteRequests::edit(groups, false, QStringLiteral("2"), failed);
}

void QNAudioCollectionViewController::clicekdDel2()
{
    if (!isEditing())
        return;
    m_dataArray.removeIf([](const auto& entry) { return entry->isSelect; });
    setDeleteCount(0);
    collectionView()->reloadData();
}

// Each call adds one page with ids that run on from the last: with ten a page, 0 to 9 and then 10
// to 19. The position is kept in m_testStart, apart from the pager's own start.
void QNAudioCollectionViewController::reloadDataSourceTest()
{
    static const QStringList pictures = {QStringLiteral("default200"), QStringLiteral("favorite_normal"),
                                         QStringLiteral("default")};
    if (m_testStart == 0)
        m_dataArray.clear();
    for (int i = m_testStart; i < m_testStart + QNPagedList::PageSize; ++i) {
        auto entry = std::make_shared<QNAudioCollectionModel>();
        entry->ID = QString::number(i);
        entry->type = QRandomGenerator::global()->bounded(2) == 0 ? QStringLiteral("1") : QStringLiteral("2");
        entry->pic = pictures.at(QRandomGenerator::global()->bounded(int(pictures.size())));
        entry->name = QStringLiteral("栖川音频-%1").arg(i);
        m_dataArray.append(entry);
    }
    m_testStart += QNPagedList::PageSize;
    collectionView()->reloadData();
}

// --- the grid ------------------------------------------------------------------------------

int QNAudioCollectionViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell* QNAudioCollectionViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<QNAudioCollectionCell*>(
        collectionView->dequeueReusableCell(QNAudioCollectionCell::ReuseIdentifier, indexPath));
    // value() gives a null pointer for a row outside the list, and the cell is then returned
    // unfilled.
    const std::shared_ptr<QNAudioCollectionModel> entry = m_dataArray.value(indexPath.row);
    if (!cell || !entry)
        return cell;
    // The item's size in the grid (the cell may not have taken it yet).
    const double w = (platform::Screen::mainScreen().width() - 26) / 3.0;
    const double h = w + 30;
    // Cells are reused, so the settings that differ between entries are written for both cases,
    // visible or hidden, and not only when they apply.
    cell->setIsGroup(entry->looksLikeGroup());
    cell->imageView()->setImageWithURL(QUrl(entry->pic), QNImageExtension::imageWithName(QStringLiteral("default200")),
                                       platform::ImageLoader::RefreshCached);
    cell->label()->setText(entry->name);
    cell->boxImageView()->setVisible(entry->isEdit);
    cell->boxImageView()->setHighlighted(entry->isEdit && entry->isSelect);
    cell->backgroundImageView()->setVisible(cell->isGroup());
    // A group's picture covers just the upper half of the square, with the frame visible below it;
    // a programme's picture fills the whole square.
    if (cell->isGroup()) {
        platform::ViewFrame::setFrame(cell->backgroundImageView(), QRectF(0, 0, w, w));
        platform::ViewFrame::setFrame(cell->imageView(), QRectF(0, 0, w, w / 2));
    } else {
        platform::ViewFrame::setFrame(cell->imageView(), QRectF(0, 0, w, w));
    }
    // 28 is the side of 23 plus a margin of 5, so the box sits 5 points from the top and right
    // edges.
    platform::ViewFrame::setFrame(cell->boxImageView(), QRectF(w - 28, 5, 23, 23));
    platform::ViewFrame::setFrame(cell->label(), QRectF(0, w, w, h - w));
    cell->boxImageView()->raise();
    return cell;
}

void QNAudioCollectionViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                               const platform::IndexPath& indexPath)
{
    // The tick lives in the entry, so the grid's own selection is dropped at once.
    collectionView->deselectItemAtIndexPath(indexPath);
    const std::shared_ptr<QNAudioCollectionModel> entry = m_dataArray.value(indexPath.row);
    if (!entry)
        return;
    if (isEditing()) {
        entry->isSelect = !entry->isSelect;
        collectionView->reloadData();
        setDeleteCount(selectedCount());
        return;
    }
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The same ID field holds a programme's id or a group's id, so the kind has to be tested
    // before it is passed on.
    if (entry->isProgramme()) {
        auto* pager = new QNAudioPageView2Controller;
        pager->setAudio_id(entry->ID);
        navigation->pushViewController(pager, true);
    } else {
        auto* list = new QNAudioListController;
        list->setGroup_id(entry->ID);
        navigation->pushViewController(list, true);
    }
}
