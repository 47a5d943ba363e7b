/*
 * Runs a page whose one table shows either the provinces' cities or a flat list of search hits, as
 * m_isSearch says. Typed text and letter buttons both end in filterContentForSearchText(), which
 * asks the index for names and reloads the table. cityAt() turns a row back into a city, for
 * drawing as well as for tapping. The page's list, its index and the shared province data are
 * filled together when the network answers, and until then the table has no rows.
 */
#include "features/home/ZRCitySelectViewController.h"

#include "base/GWImageService.h"
#include "features/home/ZRCitySelectViewDelegate.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QLabel>
#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRCitySelectViewController)

namespace zrcityselect {

const QString CellIdentifier = QStringLiteral("CellIdentifier");
const QColor PageGrey(238, 238, 238);
const QColor ButtonOrange(252, 113, 36);
constexpr int ContentTop = 64;
// The content top of 64 plus the 55 of the search head, so the list begins right under it.
constexpr int ListTop = 119;

// Built once, on first use: "A" to "Z" sit at 0 to 25 and the caption for all cities at 26.
// addSearchView() and btnAction() count on these positions.
const QStringList& letters()
{
    static const QStringList list = [] {
        QStringList out;
        for (char c = 'A'; c <= 'Z'; ++c)
            out << QString(QChar(c));
        out << QStringLiteral("全部");
        return out;
    }();
    return list;
}

QFont systemFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

platform::Button* letterButton(QWidget* parent, const QString& title, int tag)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(ButtonOrange);
    button->setTitleFont(systemFont(21));
    platform::ViewTag::setTag(button, tag);
    return button;
}

} // namespace zrcityselect

ZRCitySelectViewController::ZRCitySelectViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRCitySelectViewController::~ZRCitySelectViewController() = default;

void ZRCitySelectViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("选择城市"));
    m_isPanelOpen = false;
    m_isSearch = false;
    platform::ViewColors::setBackgroundColor(view(), zrcityselect::PageGrey);
    addSearch();

    const int width = platform::Screen::mainScreen().width();
    const int height = platform::Screen::mainScreen().height();
    m_tableView = new platform::TableView(view());
    m_tableView->setGeometry(0, zrcityselect::ListTop, width, height - zrcityselect::ListTop);
    m_tableView->setFrameShape(QFrame::NoFrame);
    platform::ViewColors::setBackgroundColor(m_tableView, zrcityselect::PageGrey);
    m_tableView->registerCellFactory(zrcityselect::CellIdentifier, [](const QString& identifier) {
        auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
        platform::ViewColors::setBackgroundColor(cell, zrcityselect::PageGrey);
        auto* label = new QLabel(cell->contentView());
        label->setGeometry(15, 0, 180, 45);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // By this tag cellForRowAtIndexPath() finds the label again in a reused cell.
        platform::ViewTag::setTag(label, CityLabelTag);
        return cell;
    });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    observeKeyboard(
        [this](const platform::Notification& notification) {
            // The rows the keyboard covers scroll up above it; the list keeps its frame, so no
            // empty band opens where no keyboard is drawn.
            platform::EdgeInsets inset = m_tableView->contentInset();
            inset.bottom = platform::KeyboardNotifier::keyboardFrameEnd(notification).height();
            m_tableView->setContentInset(inset);
        },
        [](const platform::Notification&) {});
    setEndsEditingOnTouch(true);

    showLoadingViewInContent();
    // If the page is destroyed before the answer comes, this pointer is null and neither handler
    // touches the page.
    QPointer<ZRCitySelectViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().cityInfoCompletionHandler(
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const auto provinces = result.returnObject.value<QList<ZRProvinceInfo>>();
            // Sections are counted from this shared copy and rows from m_provinceList, so both are
            // set before the table reloads.
            ZRAppData::shareInstance().provinceInfo = provinces;
            self->m_provinceList = provinces;
            self->m_searchResults.clear();
            self->removeLoadingView();
            self->m_index.build(provinces);
            self->m_tableView->reloadData();
        },
        [self](const platform::Error&) {
            if (self)
                self->removeLoadingView();
        });
}

void ZRCitySelectViewController::addSearch()
{
    const int width = platform::Screen::mainScreen().width();
    const int top = zrcityselect::ContentTop;
    auto* head =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("CitySelect_Head_Imageview")), view());
    head->setGeometry(0, top, width, 55);
    auto* fieldBackground =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("CitySelect_Search_Textfield")), view());
    fieldBackground->setGeometry(19, top + 10, width - 125, 35);
    auto* magnifier = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("CitySelect_Search_ImageView")),
                                              fieldBackground);
    magnifier->setGeometry(10, 8, 20, 20);

    m_searchField = new platform::TextField(view());
    // Starts at 59 to stay clear of the magnifier, which ends at 19 + 10 + 20 = 49.
    m_searchField->setGeometry(59, top + 10, 155, 35);
    m_searchField->setPlaceholder(QStringLiteral("搜索城市名称"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setFont(zrcityselect::systemFont(18));
    m_searchField->setFrame(false);
    m_searchField->setStyleSheet(QStringLiteral("background: transparent;"));
    // Lets eventFilter() see the field gain the focus.
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, this,
            &ZRCitySelectViewController::updateLabelUsingContentsOfTextField);
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] {
        m_searchField->resignFirstResponder();
        restoreTableFrame();
    });

    m_panelButton = zrcityselect::letterButton(view(), QStringLiteral("A-Z"), PanelButtonTag);
    m_panelButton->setGeometry(width - 96, top + 10, 77, 35);
    connect(m_panelButton, &QAbstractButton::clicked, this, &ZRCitySelectViewController::seacrhAction);
}

// Gives the list its full frame again and takes back the bottom inset set for the keyboard. The
// second keyboard handler in viewDidLoad() does nothing, so the inset stays until this runs.
void ZRCitySelectViewController::restoreTableFrame()
{
    // addSearch() connects its handlers before viewDidLoad() makes the list, so there may be none
    // yet.
    if (!m_tableView)
        return;
    m_tableView->setGeometry(0, zrcityselect::ListTop, platform::Screen::mainScreen().width(),
                             platform::Screen::mainScreen().height() - zrcityselect::ListTop);
    platform::EdgeInsets inset = m_tableView->contentInset();
    inset.bottom = 0;
    m_tableView->setContentInset(inset);
}

// Lays the buttons out in rows of five: "A" to "Y" fill five rows, and a sixth holds the wide
// button for all cities and, to its right, "Z".
void ZRCitySelectViewController::addSearchView()
{
    const double width = platform::Screen::mainScreen().width();
    const int height = platform::Screen::mainScreen().height();
    m_letterPanel = new QWidget(view());
    platform::ViewColors::setBackgroundColor(m_letterPanel, Qt::white);
    m_letterPanel->setGeometry(0, zrcityselect::ListTop, int(width), height - zrcityselect::ListTop);
    // Two margins of 19 make 38 and four gaps of 8 make 32. A width of 320 gives a side of (320 -
    // 70) / 5 = 50.
    const double side = (width - 38 - 32) / 5;
    double x = 19;
    double y = 10;
    const QStringList& letters = zrcityselect::letters();
    for (int i = 0; i < 25; ++i) {
        auto* button = zrcityselect::letterButton(m_letterPanel, letters.at(i), FirstLetterTag + i);
        button->setGeometry(int(x), int(y), int(side), int(side));
        connect(button, &QAbstractButton::clicked, this, [this, i] { btnAction(FirstLetterTag + i); });
        x += side + 8;
        if ((i + 1) % 5 == 0) {
            x = 19;
            y += side + 8;
        }
    }
    // The loop's last pass, i = 24, has already moved y on to the sixth row: with a side of 50
    // that is 10 + 5 * 58 = 300.
    const int lastRow = int(y);
    auto* all = zrcityselect::letterButton(m_letterPanel, letters.at(26), AllCitiesTag);
    // As wide as four tiles and the three gaps between them: for a width of 320, 320 - 38 - 50 - 8
    // = 224, which is 4 * 50 + 3 * 8. "Z" then starts at 251, one gap further on.
    all->setGeometry(19, lastRow, int(width - 38 - side - 8), int(side));
    connect(all, &QAbstractButton::clicked, this, [this] { btnAction(AllCitiesTag); });
    auto* z = zrcityselect::letterButton(m_letterPanel, letters.at(25), FirstLetterTag + 25);
    z->setGeometry(int(width - 38 - side + 19), lastRow, int(side), int(side));
    connect(z, &QAbstractButton::clicked, this, [this] { btnAction(FirstLetterTag + 25); });
    // A child widget made after its parent is on screen stays hidden until it is shown itself.
    m_letterPanel->show();
}

// Unlike seacrhAction(), this leaves m_isSearch and the table alone, so hits already listed stay
// while the user goes on to type.
void ZRCitySelectViewController::closePanel()
{
    delete m_letterPanel;
    m_isPanelOpen = false;
    m_panelButton->setTitle(QStringLiteral("A-Z"));
}

// Toggles the letter panel. Closing it also ends a search and brings back the province list;
// opening it leaves the mode and the rows as they are.
void ZRCitySelectViewController::seacrhAction()
{
    m_searchField->resignFirstResponder();
    restoreTableFrame();
    if (!m_isPanelOpen) {
        addSearchView();
    } else {
        delete m_letterPanel;
        m_isSearch = false;
        m_tableView->reloadData();
    }
    m_isPanelOpen = !m_isPanelOpen;
    m_panelButton->setTitle(m_isPanelOpen ? QStringLiteral("取消") : QStringLiteral("A-Z"));
}

void ZRCitySelectViewController::btnAction(int tag)
{
    // Has to come first: closing the panel resets m_isSearch, which would undo the search mode set
    // below.
    seacrhAction();
    // Tags 1000 to 1025 stand for letters and 1026 for all cities. Tag 1002 gives position 2, "C",
    // which is then searched like typed text.
    if (tag < AllCitiesTag) {
        m_isSearch = true;
        filterContentForSearchText(zrcityselect::letters().value(tag - FirstLetterTag));
    } else {
        m_isSearch = false;
        m_tableView->reloadData();
    }
}

void ZRCitySelectViewController::updateLabelUsingContentsOfTextField()
{
    // Set before the filter runs, so that its reload counts hits and not provinces.
    m_isSearch = true;
    const QString text = m_searchField->text();
    filterContentForSearchText(text);
    // The index answers an empty text with all its cities, so the mode goes back to the province
    // list and the table is loaded once more.
    if (text.isEmpty()) {
        m_isSearch = false;
        m_tableView->reloadData();
    }
}

// Leaves m_isSearch to its callers; the hits show only while that flag is set.
void ZRCitySelectViewController::filterContentForSearchText(const QString& text)
{
    m_searchResults = m_index.search(text);
    m_tableView->reloadData();
}

// Yields nothing for an index outside this page's own list. That happens when ZRAppData still
// holds provinces from before and this page has no answer yet: its sections are counted, but get
// no rows.
std::optional<ZRProvinceInfo> ZRCitySelectViewController::getProvinceInfo(int index) const
{
    if (index < 0 || index >= m_provinceList.size())
        return std::nullopt;
    return m_provinceList.at(index);
}

// While searching, the row picks a name among the hits and the index supplies the record;
// otherwise the section picks the province and the row its city. A row out of range yields
// nothing, which callers must check.
std::optional<ZRCityInfo> ZRCitySelectViewController::cityAt(const platform::IndexPath& indexPath) const
{
    if (m_isSearch) {
        if (indexPath.row < 0 || indexPath.row >= m_searchResults.size())
            return std::nullopt;
        // Cities that share a name share one row here, and it stands for the last of them.
        const ZRCityInfo* city = m_index.cityNamed(m_searchResults.at(indexPath.row));
        return city ? std::optional<ZRCityInfo>(*city) : std::nullopt;
    }
    const auto province = getProvinceInfo(indexPath.section);
    if (!province || indexPath.row < 0 || indexPath.row >= province->cityList.size())
        return std::nullopt;
    return province->cityList.at(indexPath.row);
}

int ZRCitySelectViewController::numberOfSectionsInTableView(platform::TableView*)
{
    // A search has its single section even when nothing is found.
    return m_isSearch ? 1 : int(ZRAppData::shareInstance().provinceInfo.size());
}

int ZRCitySelectViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    if (m_isSearch)
        return int(m_searchResults.size());
    const auto province = getProvinceInfo(section);
    return province ? int(province->cityList.size()) : 0;
}

platform::TableViewCell* ZRCitySelectViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(zrcityselect::CellIdentifier, indexPath);
    if (auto* label = qobject_cast<QLabel*>(platform::ViewTag::viewWithTag(cell->contentView(), CityLabelTag))) {
        // Without a city the label gets only a blank, which also wipes what a reused cell showed
        // before.
        const auto city = cityAt(indexPath);
        label->setText(QStringLiteral(" ") + (city ? city->cityName : QString()));
    }
    return cell;
}

std::optional<double> ZRCitySelectViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath&)
{
    return 45;
}

std::optional<double> ZRCitySelectViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return 0;
}

void ZRCitySelectViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    const auto city = cityAt(indexPath);
    if (!city)
        return;
    // The typed delegate comes first, and the property is read only without one. invokeMethod()
    // looks the receiver's method up by name and argument type at run time, so renaming it there
    // would still compile but no longer be called.
    if (m_delegate)
        m_delegate->selectCity(*city);
    else if (auto* receiver = property("delegate").value<QObject*>())
        QMetaObject::invokeMethod(receiver, "selectCity", Q_ARG(ZRCityInfo, *city));
}

bool ZRCitySelectViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Focus in the field clears the hint and closes an open panel, which would otherwise cover the
    // hits.
    if (watched == m_searchField && event->type() == QEvent::FocusIn) {
        m_searchField->setPlaceholder(QString());
        if (m_isPanelOpen)
            closePanel();
    }
    if (watched == view() && event->type() == QEvent::MouseButtonRelease) {
        restoreTableFrame();
        m_searchField->setPlaceholder(QStringLiteral("搜索城市名称"));
    }
    // The base class gets each event, also those acted on above; nothing is swallowed here.
    return GWAppBaseViewController::eventFilter(watched, event);
}
