/*
 * Shows the violations of one car as a table with one section per violation, where the section's
 * single row exists only while its header is open. viewDidLoad fills m_vqDataArray from the car
 * record or from a network answer, and buildHeaders then makes one head view per entry, so a
 * section number indexes both lists alike. The heads report back through selectedWith, which flips
 * the open flag that numberOfRowsInSection reads and reloads the table. Cells are reused, and
 * their scrolling text lines are collected in m_marquees so that they can be stopped when the page
 * goes.
 */
#include "features/traffic/ZRCarWZInfoDetailViewController.h"

#include "base/GWImageService.h"
#include "base/TextFlowView.h"
#include "features/traffic/ZRCarViewTimeHeadView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"

#include <QLabel>

namespace {

const QString WZCarCellIdentifier = QStringLiteral("WZCarCell");
const char* const wzBehaviourTag = "1001";
const char* const wzPlaceTag = "1002";

// A marquee line of the row, found again by its tag.
TextFlowView* wzRowText(QWidget* parent, const QRect& frame, const char* tag)
{
    auto* text = new TextFlowView(frame, QString(), parent);
    // The object name is how cellForRowAtIndexPath finds this line in a reused cell; the text
    // stays empty until then.
    text->setObjectName(QLatin1String(tag));
    QFont font = text->font();
    font.setPixelSize(13);
    text->setFont(font);
    text->setTextColor(QColor(120, 120, 120));
    platform::ViewColors::setBackgroundColor(text, Qt::transparent);
    return text;
}

// Stacks the row by fixed offsets: the behaviour band covers 0 to 38, the divider 38 to 39 and the
// place band 39 to 77. The sum has to stay equal to RowHeight, which the table is given
// separately.
platform::TableViewCell* makeWZCarCell(const QString& identifier)
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
    cell->setShowsSeparator(false);
    const int width = platform::Screen::mainScreen().width();
    QWidget* content = cell->contentView();
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("WZ_wzBehaviorBGImage")), content))
        ->setGeometry(0, 0, width, 38);
    wzRowText(content, QRect(32, 4, width - 64, 34), wzBehaviourTag);
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("WZ_lingImage")), content))
        ->setGeometry(14, 38, width - 28, 1);
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("WZ_wzPlaceBGImage")), content))
        ->setGeometry(0, 39, width, 38);
    wzRowText(content, QRect(32, 39, width - 64, 34), wzPlaceTag);
    return cell;
}

} // namespace

ZRCarWZInfoDetailViewController::ZRCarWZInfoDetailViewController(const ZRQueriesCarInfo& carInfo, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_carInfo(carInfo)
{
}

ZRCarWZInfoDetailViewController::~ZRCarWZInfoDetailViewController()
{
    // Destruction need not be preceded by a move to a null parent, so the stop is repeated here.
    // After an earlier stop the list is empty and nothing happens.
    stopMarquees();
}

void ZRCarWZInfoDetailViewController::didMoveToParentViewController(platform::ViewController* parent)
{
    GWAppBaseViewController::didMoveToParentViewController(parent);
    // A null parent means the page has left its container; being added to one passes a parent and
    // leaves the marquees running.
    if (!parent)
        stopMarquees();
}

void ZRCarWZInfoDetailViewController::stopMarquees()
{
    // A marquee that has already been destroyed reads as null here and is skipped.
    for (const QPointer<TextFlowView>& marquee : std::as_const(m_marquees)) {
        if (marquee)
            marquee->cancelRun();
    }
    m_marquees.clear();
}

QList<ZRCarViewTimeHeadView*> ZRCarWZInfoDetailViewController::headViewArray() const
{
    QList<ZRCarViewTimeHeadView*> heads;
    // A destroyed head stays in the result as nullptr, so positions still match the section
    // numbers.
    for (const QPointer<ZRCarViewTimeHeadView>& head : m_headViewArray)
        heads << head.data();
    return heads;
}

void ZRCarWZInfoDetailViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("违章详情"));
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(246, 246, 246));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);

    const int width = platform::Screen::mainScreen().width();
    const int top = platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight;
    m_carWZDetailTableView = new platform::TableView(view());
    m_carWZDetailTableView->setGeometry(0, top, width, platform::Screen::mainScreen().height() - top);
    m_carWZDetailTableView->viewport()->setAutoFillBackground(false);
    m_carWZDetailTableView->setFrameShape(QFrame::NoFrame);
    // The factory has to be known before a reload, since cellForRowAtIndexPath asks for its cells
    // by this identifier.
    m_carWZDetailTableView->registerCellFactory(WZCarCellIdentifier, &makeWZCarCell);
    m_carWZDetailTableView->setDataSource(this);
    m_carWZDetailTableView->setDelegate(this);

    m_noticeLabel = new QLabel(NoViolationsNotice, view());
    m_noticeLabel->setGeometry(14, top, width - 14, 30);
    QFont font = m_noticeLabel->font();
    font.setPixelSize(16);
    m_noticeLabel->setFont(font);
    m_noticeLabel->setStyleSheet(QStringLiteral("color: black;"));
    m_noticeLabel->hide();

    // The flag, not the list's size, tells a car already queried from one that was not: a set flag
    // with an empty list gives the notice at once, while an unset flag leads to the request below.
    if (m_carInfo.hasCarWZInfoList) {
        m_vqDataArray = m_carInfo.carWZInfoList;
        if (m_vqDataArray.isEmpty()) {
            showNotice(NoViolationsNotice);
        } else {
            buildHeaders();
            m_carWZDetailTableView->reloadData();
        }
        return;
    }
    auto params = std::make_shared<ZRViolationQueriesInterfaceParams>();
    params->carNo = m_carInfo.carNO;
    params->carType = m_carInfo.carType;
    params->carLastCodes = m_carInfo.violCarLastCodes;
    params->keyNamesOfRele = QStringLiteral("violCarNo|violCarType|violCarLastCodes");
    params->item_id = ZRAppData::shareInstance().wzItemID;
    params->setServiceType(QStringLiteral("1044"));
    // The answer may come after the page was closed, so the callbacks hold a guarded pointer,
    // which turns null with the page, instead of this.
    QPointer<ZRCarWZInfoDetailViewController> self(this);
    ZRCivraAPeriodNetworkEngine::shareInstance().violationQueriesInterfaceParamsWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // A result of another type converts to an empty list and so ends in the same notice as
            // a car without violations.
            self->m_vqDataArray = result.returnObject.value<QList<ZRCarWZInfo>>();
            if (self->m_vqDataArray.isEmpty()) {
                self->showNotice(NoViolationsNotice);
                return;
            }
            self->buildHeaders();
            self->m_carWZDetailTableView->reloadData();
        },
        [self](const platform::Error& error) {
            // Only the description "NO" brings up the notice; after other failures the table stays
            // empty without a text.
            if (self && error.description == QLatin1String("NO"))
                self->showNotice(UnknownCarNotice);
        });
}

void ZRCarWZInfoDetailViewController::showNotice(const QString& text)
{
    m_noticeLabel->setText(text);
    m_noticeLabel->show();
    // The label and the table are siblings that overlap at the top of the page, so the label has
    // to be above the table to be seen.
    m_noticeLabel->raise();
}

// Has to run after m_vqDataArray is set and before the reload: the section count comes from the
// data, but the row counts and header views come from the list built here. The heads are children
// of the table, which owns them; m_headViewArray only refers to them.
void ZRCarWZInfoDetailViewController::buildHeaders()
{
    m_headViewArray.clear();
    const int width = platform::Screen::mainScreen().width();
    for (ZRCarWZInfo& info : m_vqDataArray) {
        auto* head = new ZRCarViewTimeHeadView(QRect(0, 0, width, 55), info, m_carWZDetailTableView);
        // Qt shows children together with their parent unless they were hidden explicitly, so
        // without this a head could appear before the table has placed it.
        head->hide();
        head->setDelegate(this);
        m_headViewArray.append(head);
    }
}

void ZRCarWZInfoDetailViewController::selectedWith(ZRCarViewTimeHeadView* headView)
{
    if (!headView)
        return;
    // The flip comes first because both the image names and the reload depend on the new state. A
    // closed head becomes open, gets the "down" pair of images, and its section goes from 0 rows
    // to 1. Other heads keep their own flags, so several sections can be open together.
    headView->setOpen(!headView->open());
    const QString kind = headView->open() ? QStringLiteral("down") : QStringLiteral("up");
    headView->wzInfoButton()->setImage(GWImageService::imageNamed(QStringLiteral("WZ_%1ImageNomal").arg(kind)),
                                       platform::ControlState::Selected);
    headView->wzInfoButton()->setImage(GWImageService::imageNamed(QStringLiteral("WZ_%1ImageSelected").arg(kind)));
    m_carWZDetailTableView->reloadData();
}

int ZRCarWZInfoDetailViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return int(m_vqDataArray.size());
}

int ZRCarWZInfoDetailViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // value() gives a null head for a section outside the list, which then counts as closed and
    // has no rows.
    const ZRCarViewTimeHeadView* head = m_headViewArray.value(section);
    return head && head->open() ? 1 : 0;
}

platform::TableViewCell* ZRCarWZInfoDetailViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(WZCarCellIdentifier, indexPath);
    const ZRCarWZInfo info = m_vqDataArray.value(indexPath.section);
    const QPair<const char*, QString> lines[] = {{wzBehaviourTag, QStringLiteral("违章行为：%1").arg(info.illegalInfo)},
                                                 {wzPlaceTag, QStringLiteral("违章地点：%1").arg(info.illegalAddr)}};
    for (const auto& [tag, text] : lines) {
        auto* marquee = cell->contentView()->findChild<TextFlowView*>(QLatin1String(tag));
        if (!marquee)
            continue;
        // A reused cell brings back the same marquee, so it is added only if it is not yet in the
        // list.
        if (!m_marquees.contains(marquee))
            m_marquees.append(marquee);
        marquee->setText(text);
    }
    return cell;
}

std::optional<double> ZRCarWZInfoDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath&)
{
    return RowHeight;
}

std::optional<double> ZRCarWZInfoDetailViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return HeaderHeight;
}

QWidget* ZRCarWZInfoDetailViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    return m_headViewArray.value(section);
}

void ZRCarWZInfoDetailViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    // The row leads nowhere further, so a tap only has its selection taken away again.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
