/*
 * Shows a two-section grid, scenic levels first and hot cities second, under a search bar and a
 * city row. viewDidLoad lays the views out from top to bottom, wires this object as the grid's
 * delegate and data source, and asks for the hot cities, whose answer reloads the grid. The
 * section numbers and item positions carry the meaning: the cell, header and selection methods all
 * branch on section 0, and a tap reads the same list that filled the tile. Each way out of the
 * page ends in pushPage.
 */
#include "features/cameras/VRTScenerySearchViewController.h"

#include "base/GWImageService.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "features/cameras/VRTHotCitySceneryViewController.h"
#include "features/cameras/VRTKeySearchSceneryViewController.h"
#include "features/cameras/VRTScenerySearchCollectionViewCell.h"
#include "features/cameras/VRTScenerySupplementaryView.h"
#include "features/cameras/VRTScenicSpotLevelActionViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTAppData.h"
#include "services/platformserver/ZRCityInfo.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTScenerySearchViewController)

namespace {
const QString SceneryImageBundle = QStringLiteral("VRTSceneryViewImage");
// The inset and the gap serve the width formula, the section insets and the layout's spacing. If
// one use took another value, four tiles would no longer fill a row exactly.
constexpr double SearchGridInset = 14;
constexpr double SearchGridGap = 8;
} // namespace

VRTScenerySearchViewController::VRTScenerySearchViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

double VRTScenerySearchViewController::itemWidthForScreenWidth(double screenWidth)
{
    // For a width of 320 this is (320 - 28 - 24) / 4 = 67, and for 375 it is 80.75; the fraction
    // is kept.
    return (screenWidth - 2 * SearchGridInset - 3 * SearchGridGap) / 4;
}

VRTSearchTextFieldAndButtonView* VRTScenerySearchViewController::searchTextFieldAndButtonView()
{
    // The QPointer turns null if the bar is destroyed along with its parent view, so a later call
    // builds a new one instead of returning a dead pointer.
    if (!m_searchTextFieldAndButtonView) {
        const QRect content = contentFrameBelowBars();
        m_searchTextFieldAndButtonView = new VRTSearchTextFieldAndButtonView(view());
        m_searchTextFieldAndButtonView->setDelegate(this);
        m_searchTextFieldAndButtonView->setGeometry(0, content.top(), content.width(),
                                                    VRTSearchTextFieldAndButtonView::Height);
        m_searchTextFieldAndButtonView->show();
    }
    return m_searchTextFieldAndButtonView;
}

void VRTScenerySearchViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("找景点"));
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));
    // Called for its effect: the first call creates the bar and places it.
    searchTextFieldAndButtonView();

    // The city row under the search bar, then the grid.
    const QRect content = contentFrameBelowBars();
    const int width = content.width();
    // Everything below hangs on this value: the label and both buttons are placed from it, and the
    // grid starts CityRowHeight further down.
    const int rowTop = content.top() + VRTSearchTextFieldAndButtonView::Height;
    m_cityLocationLabel =
        platform::Label::withFont(view(), QRect(14, rowTop, 80, CityRowHeight), 14, QColor(0x66, 0x66, 0x66));
    m_cityLocationLabel->setText(QStringLiteral("当前城市："));
    m_currentCityButton = new platform::Button(view());
    // The left edge 94 is where the label ends (14 + 80). Five points above and below make the
    // button 30 high in the 40-point row.
    m_currentCityButton->setGeometry(94, rowTop + 5, 100, CityRowHeight - 10);
    m_selectCityButton = new platform::Button(view());
    // Keeps a 14-point margin on the right: with a width of 320 the button runs from 226 to 306.
    m_selectCityButton->setGeometry(width - 14 - 80, rowTop + 5, 80, CityRowHeight - 10);
    connect(m_selectCityButton, &QAbstractButton::clicked, this, [this] { selectCityButtonTouched(); });

    auto* layout = new platform::CollectionViewFlowLayout;
    layout->setMinimumInteritemSpacing(SearchGridGap);
    layout->setMinimumLineSpacing(SearchGridGap);
    const int gridTop = rowTop + CityRowHeight;
    m_scenerySearchCollectionView = new platform::CollectionView(layout, view());
    // QRect::bottom() is top + height - 1, hence the + 1 to get the true lower edge. With a bottom
    // of 479 and a grid top of 150 the height is 330. The max keeps it from going negative when
    // the content is shorter than the rows above the grid.
    m_scenerySearchCollectionView->setGeometry(0, gridTop, width, std::max(0, content.bottom() + 1 - gridTop));
    platform::ViewColors::setBackgroundColor(m_scenerySearchCollectionView, Qt::white);
    // The identifiers registered here are the ones the cell and header methods dequeue with, and
    // their static_casts rely on these classes.
    m_scenerySearchCollectionView->registerClass<VRTScenerySearchCollectionViewCell>(
        VRTScenerySearchCollectionViewCell::ReuseIdentifier);
    m_scenerySearchCollectionView->registerSupplementaryClass<VRTScenerySupplementaryView>(
        platform::CollectionViewLayout::ElementKindSectionHeader, VRTScenerySupplementaryView::ReuseIdentifier);
    m_scenerySearchCollectionView->setDelegate(this);
    m_scenerySearchCollectionView->setDataSource(this);

    m_hotCities.clear();
    // Order matters: didSelectItemAtIndexPath opens level 4 for position 0 and level 5 for
    // position 1, without looking at the text.
    m_sceneryTypes = {QStringLiteral("4A级景点"), QStringLiteral("5A级景点")};
    requestHotCities();

    m_currentCityButton->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("Scenery_currentCityImage"), SceneryImageBundle));
    // Read once while loading. Without a known city the button gets its picture but no title from
    // here.
    const std::optional<VRTCityInfo>& city = VRTAppData::shareInstance().currentCityInfo;
    if (city && !city->name.isEmpty())
        m_currentCityButton->setTitle(city->name);
    m_selectCityButton->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("Scenery_selectCityImage"), SceneryImageBundle));
}

// Fetches the cities of section 1. On failure nothing is shown or retried, and the grid keeps its
// two level tiles.
void VRTScenerySearchViewController::requestHotCities()
{
    VRTInterfaceArgumentsHotCityInfoList arguments;
    arguments.typeCode = QLatin1String("");
    // The answer can come after the page is gone. The guarded pointer is null by then, where a
    // captured this would dangle.
    QPointer<VRTScenerySearchViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().hotCityInfoListWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // Adds to the list instead of replacing it, so viewDidLoad clears it first; a second
            // request without a clear would show each city twice.
            self->m_hotCities.append(result.returnObjectAs<QList<VRTArea>>());
            self->m_scenerySearchCollectionView->reloadData();
        },
        [](const platform::Error&) {});
}

void VRTScenerySearchViewController::searchButtonTouched(QWidget* sender, const QString& searchContent)
{
    Q_UNUSED(sender);
    // Only a string of length zero is turned away; a keyword made of spaces goes on to the search
    // page.
    if (searchContent.isEmpty()) {
        showTipWithContent(QStringLiteral("请输入关键字"));
        return;
    }
    pushPage(new VRTKeySearchSceneryViewController(searchContent));
}

void VRTScenerySearchViewController::selectCityButtonTouched()
{
    // Made by name, so this code needs no header of the picker. A name the registry cannot make
    // gives null, and the tap then does nothing.
    platform::ViewController* picker =
        platform::ClassRegistry::shared().create(QStringLiteral("ZRCitySelectViewController"));
    if (!picker)
        return;
    picker->setHidesBottomBarWhenPushed(true);
    // The picker receives this page as a plain QObject pointer, set by property name. selectCity
    // is Q_INVOKABLE and can therefore be called through the meta-object, without the picker
    // knowing this class.
    picker->setProperty("delegate", QVariant::fromValue<QObject*>(this));
    pushPage(picker);
}

// Expects the picker on top of the stack, since the pop removes whatever is there. It is popped
// before the city page is pushed, so going back from that page leads here and not to the picker.
// The pop is not animated, which leaves the push as the one visible transition.
void VRTScenerySearchViewController::selectCity(const ZRCityInfo& city)
{
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    navigation->popViewControllerAnimated(false);
    VRTArea area;
    area.code = city.cityCode;
    area.name = city.cityName;
    pushPage(new VRTHotCitySceneryViewController(area));
}

// Takes over the page: the navigation controller gets it, or it is deleted when there is none.
// Callers must not touch the pointer afterwards.
void VRTScenerySearchViewController::pushPage(platform::ViewController* page)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}

int VRTScenerySearchViewController::numberOfSectionsInCollectionView(platform::CollectionView* collectionView)
{
    Q_UNUSED(collectionView);
    return 2;
}

int VRTScenerySearchViewController::numberOfItemsInSection(platform::CollectionView* collectionView, int section)
{
    Q_UNUSED(collectionView);
    return section == 0 ? int(m_sceneryTypes.size()) : int(m_hotCities.size());
}

platform::CollectionViewCell* VRTScenerySearchViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<VRTScenerySearchCollectionViewCell*>(
        collectionView->dequeueReusableCell(VRTScenerySearchCollectionViewCell::ReuseIdentifier, indexPath));
    // value() returns an empty string or a default VRTArea for an index outside the list, where
    // at() would assert.
    cell->titleLabel()->setText(indexPath.section == 0 ? m_sceneryTypes.value(indexPath.item())
                                                       : m_hotCities.value(indexPath.item()).name);
    return cell;
}

platform::CollectionReusableView* VRTScenerySearchViewController::viewForSupplementaryElementOfKind(
    platform::CollectionView* collectionView, const QString& kind, const platform::IndexPath& indexPath)
{
    auto* header = static_cast<VRTScenerySupplementaryView*>(collectionView->dequeueReusableSupplementaryView(
        kind, VRTScenerySupplementaryView::ReuseIdentifier, indexPath));
    header->titleLabel()->setText(indexPath.section == 0 ? QStringLiteral("景区级别选择") : QStringLiteral("热门城市"));
    return header;
}

std::optional<QSizeF> VRTScenerySearchViewController::sizeForItemAtIndexPath(platform::CollectionView* collectionView,
                                                                             platform::CollectionViewFlowLayout* layout,
                                                                             const platform::IndexPath& indexPath)
{
    Q_UNUSED(collectionView);
    Q_UNUSED(layout);
    Q_UNUSED(indexPath);
    // Uses the same width as the header, so tiles, gaps and insets add up to it: 4 * 67 + 3 * 8 +
    // 2 * 14 = 320.
    return QSizeF(itemWidthForScreenWidth(contentFrameBelowBars().width()), ItemHeight);
}

std::optional<platform::EdgeInsets> VRTScenerySearchViewController::insetForSectionAtIndex(
    platform::CollectionView* collectionView, platform::CollectionViewFlowLayout* layout, int section)
{
    Q_UNUSED(collectionView);
    Q_UNUSED(layout);
    Q_UNUSED(section);
    return platform::EdgeInsets{8, SearchGridInset, 8, SearchGridInset};
}

std::optional<QSizeF> VRTScenerySearchViewController::referenceSizeForHeaderInSection(
    platform::CollectionView* collectionView, platform::CollectionViewFlowLayout* layout, int section)
{
    Q_UNUSED(layout);
    Q_UNUSED(section);
    Q_UNUSED(collectionView);
    return QSizeF(contentFrameBelowBars().width(), HeaderHeight);
}

void VRTScenerySearchViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                              const platform::IndexPath& indexPath)
{
    Q_UNUSED(collectionView);
    if (indexPath.section == 0) {
        // Positions other than the two known levels are ignored, so a third entry in
        // m_sceneryTypes would show a tile that opens nothing until it is handled here.
        if (indexPath.item() == 0 || indexPath.item() == 1)
            pushPage(new VRTScenicSpotLevelActionViewController(indexPath.item() == 0 ? 4 : 5));
    } else if (indexPath.section == 1 && indexPath.item() >= 0 && indexPath.item() < m_hotCities.size()) {
        // at() needs a valid index, which the range check in the condition above ensures.
        pushPage(new VRTHotCitySceneryViewController(m_hotCities.at(indexPath.item())));
    }
}
