/*
 * Shows one sample item as a single table row that fills the page. viewDidLoad() builds the table,
 * sizes it and then loads. reloadDataSource() stores the item in m_audio and reloads, and the
 * table calls back into this class for the row's cell and height, which both read m_audio.
 */
#include "features/audio/QNAudioBroadDetailViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "features/audio/QNAudioPlayerDetailCell.h"
#include "features/audio/QNAudioSample.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioBroadDetailViewController)

QNAudioBroadDetailViewController::QNAudioBroadDetailViewController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
}

platform::TableView* QNAudioBroadDetailViewController::tableView()
{
    // Built on first use, so viewDidLoad() and reloadDataSource() can both call this and get the
    // same table.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setBounces(false);
    // The viewport is a widget of its own inside the scroll area, so each needs its own
    // transparent background for the page's grey to show through.
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    m_tableView->show();
    return m_tableView;
}

void QNAudioBroadDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemInContainer(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { shareAction(); }));
    // The table has to exist before the layout call, which skips a missing one.
    tableView();
    viewWillLayoutSubviews();
    reloadDataSource();
}

void QNAudioBroadDetailViewController::viewWillLayoutSubviews()
{
    // The table fills the page.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void QNAudioBroadDetailViewController::reloadDataSource()
{
    // The item is set before the reload because the row's height and content are both taken from
    // it.
    m_audio = QNAudioSample::playerItem();
    tableView()->reloadData();
}

void QNAudioBroadDetailViewController::shareAction()
{
    QNHUD::showHint(QStringLiteral("开发中!"));
}

int QNAudioBroadDetailViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNAudioBroadDetailViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                 const platform::IndexPath&)
{
    // The cast gives null when there is no cell to reuse, and a new one is made. The delegate is
    // set only then, as a reused cell already has it.
    auto* cell = qobject_cast<QNAudioPlayerDetailCell*>(tableView->dequeueReusableCellWithIdentifier(CellIdentifier));
    if (!cell) {
        cell = new QNAudioPlayerDetailCell(CellIdentifier);
        cell->setDelegate(this);
    }
    if (m_audio)
        cell->setAudio(m_audio);
    return cell;
}

std::optional<double> QNAudioBroadDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                const platform::IndexPath&)
{
    // Until an item is loaded the row has no height.
    return m_audio ? QNAudioPlayerDetailCell::heightWithContent2(*m_audio) : 0;
}
