#include "features/video/QNVideoSearchViewController.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "features/video/QNVideoListCell.h"
#include "features/video/QNVideoSearchController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoSearchViewController)

QNVideoSearchViewController::QNVideoSearchViewController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("搜索"));
}

QNVideoSearchViewController::~QNVideoSearchViewController() = default;

void QNVideoSearchViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    m_videos.clear();
    m_audios.clear();
    auto* bar = new QNSearchBar(view());
    bar->setMyDelegate(this);
    bar->searchField()->becomeFirstResponder();
    bar->show();
    m_searchBar = bar;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    m_tableView->show();
    viewWillLayoutSubviews();
    QNHUD::setupForDismissKeyboard(this);
}

void QNVideoSearchViewController::viewWillLayoutSubviews()
{
    if (m_tableView && m_searchBar)
        QNVideoSearchController::layoutSearchPage(this, m_searchBar, m_tableView, m_noDataView);
}

void QNVideoSearchViewController::searchBy(const QString& text)
{
    reloadDataSource(text);
}

void QNVideoSearchViewController::reloadDataSource(const QString& text)
{
    // The list goes at once; an empty text is searched like any other.
    m_videos.clear();
    m_audios.clear();
    showResults();
    if (m_isAudio)
        return; // the radio side hands its results over
    const quint64 generation = ++m_generation;
    QPointer<QNVideoSearchViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/search_vod")),
        {{QStringLiteral("key"), text},
         {QStringLiteral("start"), QStringLiteral("0")},
         {QStringLiteral("count"), QStringLiteral("10")}},
        [self, generation](const QJsonObject& answer) {
            if (!self || generation != self->m_generation || !QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            const QJsonArray videos =
                answer.value(QLatin1String("data")).toObject().value(QLatin1String("videos")).toArray();
            for (const QJsonValue& value : videos) {
                const QJsonObject entry = value.toObject();
                auto video = std::make_shared<QNVideo>();
                video->video_id = QNJsonText::read(entry, QLatin1String("id"));
                video->videoName = QNJsonText::read(entry, QLatin1String("name"));
                video->timeLength = QNJsonText::read(entry, QLatin1String("time"));
                video->pic_url = QNJsonText::read(entry, QLatin1String("pic"));
                video->playCount = int(QNJsonText::read(entry, QLatin1String("plays")).integerValue());
                video->audio_zan_num = int(QNJsonText::read(entry, QLatin1String("likes")).integerValue());
                video->comment_num = int(QNJsonText::read(entry, QLatin1String("comments")).integerValue());
                self->m_videos.append(video);
            }
            self->showResults();
        },
        {});
}

void QNVideoSearchViewController::setAudioResults(const QList<QJsonObject>& audios)
{
    m_audios = audios;
    showResults();
}

void QNVideoSearchViewController::showResults()
{
    if (!m_tableView)
        return;
    if (!m_noDataView)
        m_noDataView = QNVideoSearchController::makeNoDataView(view(), m_tableView->geometry());
    m_noDataView->setVisible(count() == 0);
    m_noDataView->raise();
    m_tableView->setTableHeaderView(QNVideoSearchController::resultHeader(count()));
    m_tableView->setSeparatorStyle(m_isAudio ? platform::TableView::SeparatorStyle::SingleLine
                                             : platform::TableView::SeparatorStyle::None);
    m_tableView->setSeparatorInset(7, 7);
    m_tableView->reloadData();
}

int QNVideoSearchViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return count();
}

platform::TableViewCell* QNVideoSearchViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    if (!m_isAudio) {
        QNVideoListCell* cell = QNVideoListCell::cellWithTableView(tableView);
        cell->setData(m_videos.value(indexPath.row));
        return cell;
    }
    // A plain row of the item's name until the radio side's row takes its place.
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default);
    cell->textLabel()->setText(QNJsonText::read(m_audios.value(indexPath.row), QLatin1String("name")));
    return cell;
}

std::optional<double> QNVideoSearchViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath)
{
    if (indexPath.row >= count())
        return 0;
    return m_isAudio ? 80.0 : QNVideoListCell::heightWithContent(m_videos.value(indexPath.row).get());
}

void QNVideoSearchViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::NavigationController* navigation = navigationController();
    if (!navigation || indexPath.row >= count())
        return;
    platform::ViewController* page = nullptr;
    if (m_isAudio) {
        // The audio item's category id is its id here.
        page = QNPageFactory::makePage(
            QStringLiteral("QNAudioPageViewController"), {},
            {{QStringLiteral("audio_id"),
              QString(QNJsonText::read(m_audios.at(indexPath.row), QLatin1String("category_id")))}});
    } else {
        page = QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                       {{QStringLiteral("video_id"), m_videos.at(indexPath.row)->video_id}});
    }
    navigation->pushViewController(page, true);
}
