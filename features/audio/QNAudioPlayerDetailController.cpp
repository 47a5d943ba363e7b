/*
 * Shows a one-row table and acts as its data source and delegate. viewDidLoad builds the table,
 * places it and then loads the item. loadAudio stores the item before reloading, since the row and
 * its height are both worked out from m_audio when the table asks for them. When the page
 * disappears, the shared audio tools are stopped.
 */
#include "features/audio/QNAudioPlayerDetailController.h"

#include "base/QNHUD.h"
#include "features/audio/QNAudioPlayerDetailCell.h"
#include "features/audio/QNAudioSample.h"
#include "features/radio/QNAudioTools.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioPlayerDetailController)

QNAudioPlayerDetailController::QNAudioPlayerDetailController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
}

platform::TableView* QNAudioPlayerDetailController::tableView()
{
    // Built on the first call and reused afterwards; if the table is destroyed, the QPointer turns
    // null and the next call builds another.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    platform::ViewColors::setBackgroundColor(m_tableView->viewport(), QColor(0xee, 0xee, 0xee));
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    m_tableView->show();
    return m_tableView;
}

void QNAudioPlayerDetailController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // Must come before the layout call below, which returns early while there is no table.
    tableView();
    viewWillLayoutSubviews();
    loadAudio();
}

void QNAudioPlayerDetailController::viewWillLayoutSubviews()
{
    // Screen-sized, below the bars when pushed itself (a container places its pages below them).
    if (!m_tableView)
        return;
    const QSize screen = platform::Screen::mainScreen().size();
    const platform::ViewController* parent = parentViewController();
    // The null test matters: with neither a parent nor a navigation controller, two null pointers
    // would compare equal. With a top of 64 on a screen 800 high, the table is 736 high and still
    // ends at the screen's bottom.
    const int top = parent && parent == navigationController() ? topLayoutGuideLength() : 0;
    m_tableView->setGeometry(0, top, screen.width(), screen.height() - top);
}

void QNAudioPlayerDetailController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    QNAudioTools::sharedAudioTools().stop();
}

void QNAudioPlayerDetailController::loadAudio()
{
    // The item is ready at once, so the HUD is shown and hidden within this one call.
    QNHUD::showHudInView(this, view(), QStringLiteral("正在加载..."));
    m_audio = QNAudioSample::playerItem();
    QNHUD::hideHud(this);
    tableView()->reloadData();
}

void QNAudioPlayerDetailController::reloadDataSource()
{
    tableView()->reloadData();
}

void QNAudioPlayerDetailController::playAndPauseAudio()
{
    QNAudioTools::sharedAudioTools().playWithUrl(m_audio ? m_audio->audioUrl : QString());
}

int QNAudioPlayerDetailController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNAudioPlayerDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath&)
{
    // This identifier differs from the row's own default, so a new row must be created with it
    // too, or the lookup here would not find that row again.
    auto* cell = qobject_cast<QNAudioPlayerDetailCell*>(tableView->dequeueReusableCellWithIdentifier(CellIdentifier));
    if (!cell)
        cell = new QNAudioPlayerDetailCell(CellIdentifier);
    cell->setDelegate(this);
    cell->setAudio(m_audio);
    return cell;
}

std::optional<double> QNAudioPlayerDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                             const platform::IndexPath&)
{
    // Before an item is loaded an empty one is measured, so the row still has room for the dial,
    // the button and the margins.
    return QNAudioPlayerDetailCell::heightWithContent(m_audio.value_or(QNAudio()));
}
