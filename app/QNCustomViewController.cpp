/*
 * Creates its parts on first read and assembles them into one table. Each widget made by class
 * name has a flag beside its pointer, so the registry is asked once even when it gives nothing.
 * After viewDidLoad() the table drives the page: it asks for the row and its height and reports
 * scrolling, and scrollViewDidScroll() then moves the small bar between the page's view and having
 * no parent.
 */
#include "app/QNCustomViewController.h"

#include "app/QNMainAd_listView.h"
#include "base/QNColorTools.h"
#include "platform/ClassRegistry.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCustomViewController)

QNCustomViewController::QNCustomViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

// If the view has already deleted the bar, the QPointer reads null and the delete does nothing.
QNCustomViewController::~QNCustomViewController()
{
    // The small bar may sit outside the table; it goes with the page.
    delete m_smallWidget.data();
}

QWidget* QNCustomViewController::makeWidget(const QString& className, const QRect& frame)
{
    return platform::ObjectRegistry::shared().createWidget(className, frame);
}

platform::TableView* QNCustomViewController::tableView()
{
    // The table has no parent until viewDidLoad() gives it one, so a caller may read it before the
    // page loads.
    if (!m_tableView) {
        auto* table = new platform::TableView;
        table->setDataSource(this);
        table->setDelegate(this);
        table->setFrameShape(QFrame::NoFrame);
        // An empty footer, which viewDidLoad() replaces when the player widget can be made.
        table->setTableFooterView(new QWidget);
        table->setContentInset({8, 0, 8, 0});
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_tableView = table;
    }
    return m_tableView;
}

QNMainAd_listView* QNCustomViewController::adListView()
{
    if (!m_adListView)
        m_adListView = new QNMainAd_listView;
    return m_adListView;
}

QWidget* QNCustomViewController::couponView()
{
    // The flag is tested, not the pointer, because the row count, the cell and the height all call
    // this method. With a pointer test, an unregistered class would be looked up again each time.
    // It also means that a strip once destroyed is not made again.
    if (!m_couponViewMade) {
        m_couponViewMade = true;
        m_couponView = makeWidget(QStringLiteral("QNMainCouponView"), {});
    }
    return m_couponView;
}

QWidget* QNCustomViewController::widget()
{
    if (!m_widgetMade) {
        m_widgetMade = true;
        m_widget = makeWidget(QStringLiteral("QNAudioPlayWidget"),
                              QRect(0, 0, platform::Screen::mainScreen().size().width(), WidgetHeight));
    }
    return m_widget;
}

QWidget* QNCustomViewController::smallWidget()
{
    if (!m_smallWidgetMade) {
        m_smallWidgetMade = true;
        m_smallWidget = makeWidget(QStringLiteral("QNAudioPlaySmallWidget"), {});
    }
    return m_smallWidget;
}

void QNCustomViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    platform::TableView* table = tableView();
    // The colour is read back from the view's palette, so the view has to be coloured first. The
    // viewport covers the table's middle and needs the colour itself.
    platform::ViewColors::setBackgroundColor(table->viewport(), view()->palette().color(QPalette::Window));
    table->setParent(view());
    // The content starts below the navigation bar.
    table->setGeometry(0, ContentTop, view()->width(), view()->height() - ContentTop);
    // setParent() hides a widget in Qt, so the table must be shown after it.
    table->show();
    table->setTableHeaderView(adListView());
    if (QWidget* footer = widget())
        table->setTableFooterView(footer);
    // Makes the bar ahead of the first scroll; the result stays in m_smallWidget.
    smallWidget();
    table->reloadData();
}

void QNCustomViewController::viewWillLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(0, ContentTop, view()->width(), view()->height() - ContentTop);
}

int QNCustomViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return couponView() ? 1 : 0;
}

platform::TableViewCell* QNCustomViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath&)
{
    const QString identifier = QStringLiteral("Cell");
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setShowsSeparator(false);
    // One strip: it moves into the cell given out now.
    if (QWidget* strip = couponView()) {
        // There is a single strip, so setParent() takes it out of whatever cell held it before.
        // That call also hides it, hence the show() below.
        strip->setParent(cell->contentView());
        strip->move(0, 0);
        strip->show();
    }
    return cell;
}

std::optional<double> QNCustomViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    // Without a strip there is no row either, so nullopt is then only a fallback.
    return couponView() ? std::optional<double>(couponView()->height()) : std::nullopt;
}

void QNCustomViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    QWidget* bar = smallWidget();
    if (!bar)
        return;
    // With a bar 44 high, an offset of 44 still counts as not scrolled past and 45 brings the bar
    // up.
    if (scrollView->contentOffset().y() > bar->height()) {
        // At its own frame at the top of the page, which starts below the navigation bar.
        if (bar->parentWidget() != view()) {
            // The parent test lets the shift happen once for each time the bar is attached: a bar
            // at y 0 goes to 64. Without it, every scroll step would push the bar another 64 down.
            bar->setParent(view());
            bar->move(bar->x(), ContentTop + bar->y());
        }
        bar->show();
        bar->raise();
    } else if (bar->parentWidget()) {
        // Undoes the shift, 64 back to 0, so that the next attach starts from the bar's own frame.
        // A bar without a parent is left alone, which keeps the offset from being taken off twice.
        bar->hide();
        bar->setParent(nullptr);
        bar->move(bar->x(), bar->y() - ContentTop);
    }
}
