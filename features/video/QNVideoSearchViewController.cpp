/*
 * Searches videos or audio items by keyword and shows one page of results in a table. searchBy()
 * hands the text to reloadDataSource(), which empties both lists, redraws and posts the request;
 * the answer fills the list of the medium asked for and showResults() redraws again. m_isAudio
 * selects the list that count() measures, and with it the rows, heights, separators and the page a
 * tap opens. m_generation ties an answer to its search: every new search and every call of
 * setAudioResults() raises it, which makes earlier requests stale. The layout, the result header
 * and the "no result" view are borrowed from QNVideoSearchController.
 */
#include "features/video/QNVideoSearchViewController.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "features/video/QNVideoListCell.h"
#include "features/video/QNVideoSearchController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ObjectRegistry.h"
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
    bar->becomeFirstResponder();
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
    // The table needs its frame before the first showResults(), which sizes the "no result" view
    // after it.
    viewWillLayoutSubviews();
    QNHUD::setupForDismissKeyboard(this);
}

void QNVideoSearchViewController::viewWillLayoutSubviews()
{
    // Also moves the "no result" view along with the table once there is one; until then null is
    // passed, which the helper accepts.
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
    // With both lists empty this shows a count of 0 and the "no result" view, which stay up until
    // an answer brings entries.
    showResults();
    // The first page of the medium's station search; an answer for an older search is dropped.
    const quint64 generation = ++m_generation;
    // The medium is captured with the request, so the answer is read under the right key even if
    // isAudio is switched while it is under way.
    const bool audio = m_isAudio;
    // The answer may come after the page is gone; the QPointer is null then, and the callback
    // returns without touching it.
    QPointer<QNVideoSearchViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(audio ? QStringLiteral("audio/search_vod") : QStringLiteral("video/search_vod")),
        {{QStringLiteral("key"), text},
         {QStringLiteral("start"), QStringLiteral("0")},
         {QStringLiteral("count"), QStringLiteral("10")}},
        [self, generation, audio](const QJsonObject& answer) {
            // self is tested first, since the generation is read through it. If searches 4 and 5
            // are both under way, m_generation is 5 and the answer of 4 is dropped. An answer that
            // is not accepted leaves the list empty, as the search left it.
            if (!self || generation != self->m_generation || !QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            // A missing or differently typed "data" or list turns into an empty array on the way,
            // so such an answer simply counts as no results.
            const QJsonArray entries = answer.value(QLatin1String("data"))
                                           .toObject()
                                           .value(audio ? QLatin1String("audios") : QLatin1String("videos"))
                                           .toArray();
            if (audio) {
                QList<QJsonObject> audios;
                for (const QJsonValue& value : entries)
                    audios.append(value.toObject());
                self->setAudioResults(audios);
                return;
            }
            // No clearing is needed before appending: reloadDataSource() emptied the list when
            // this search began, and answers of older searches have been turned away above.
            for (const QJsonValue& value : entries) {
                const QJsonObject entry = value.toObject();
                auto video = std::make_shared<QNVideo>();
                video->video_id = QNJsonText::read(entry, QLatin1String("id"));
                video->videoName = QNJsonText::read(entry, QLatin1String("name"));
                video->timeLength = QNJsonText::read(entry, QLatin1String("time"));
                video->pic_url = QNJsonText::read(entry, QLatin1String("pic"));
                // The counts are read as text and turned into numbers, because the video record
                // holds them as int.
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
    // Results handed over win over a search still under way.
    ++m_generation;
    m_audios.clear();
    for (const QJsonObject& entry : audios) {
        auto audio = std::make_shared<QNAudio>();
        // The older record's one id: the entry's category id, else its id.
        const QString categoryId = QNJsonText::read(entry, QLatin1String("category_id"));
        audio->category_id = categoryId.isEmpty() ? QString(QNJsonText::read(entry, QLatin1String("id"))) : categoryId;
        audio->audioName = QNJsonText::read(entry, QLatin1String("name"));
        audio->pic_url = QNJsonText::read(entry, QLatin1String("pic"));
        audio->playCount = int(QNJsonText::read(entry, QLatin1String("plays")).integerValue());
        audio->audio_zan_num = int(QNJsonText::read(entry, QLatin1String("likes")).integerValue());
        audio->comment_num = int(QNJsonText::read(entry, QLatin1String("comments")).integerValue());
        m_audios.append(audio);
    }
    showResults();
}

double QNVideoSearchViewController::audioRowHeight(const std::shared_ptr<QNAudio>& audio)
{
    // The radio side's row answers for its own height.
    static QPointer<QObject> prototype;
    // One row object is kept for measuring and shared by all pages. It is made again only if it
    // has been destroyed, as the QPointer then reads null.
    if (!prototype)
        prototype = platform::ObjectRegistry::shared().create(QStringLiteral("QNAudioListCell"));
    // When the class name cannot be created, an entry gets a fixed height of 80 and a null one 0.
    if (!prototype)
        return audio ? 80 : 0;
    // The item has to be set first, because the height is read back from the same object right
    // after it. Going through property names spares this code the row's header.
    prototype->setProperty("audioItem", QVariant::fromValue(audio));
    return prototype->property("rowHeight").toDouble();
}

void QNVideoSearchViewController::showResults()
{
    // Before viewDidLoad() there is no table to draw in. Results set that early stay in their list
    // without being shown.
    if (!m_tableView)
        return;
    // Made at the first redraw with the table's current frame and kept afterwards;
    // layoutSearchPage() later moves it but does not resize it.
    if (!m_noDataView)
        m_noDataView = QNVideoSearchController::makeNoDataView(view(), m_tableView->geometry());
    m_noDataView->setVisible(count() == 0);
    // Raised each time so that it lies over the table, which shares its parent.
    m_noDataView->raise();
    m_tableView->setTableHeaderView(QNVideoSearchController::resultHeader(count()));
    // Set at each redraw because the medium may have changed since the last one.
    m_tableView->setSeparatorStyle(m_isAudio ? platform::TableView::SeparatorStyle::SingleLine
                                             : platform::TableView::SeparatorStyle::None);
    m_tableView->setSeparatorInset(7, 7);
    // The rows are read again from the list that count() now refers to, so the lists must be
    // complete before showResults() is called.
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
        // value() passes null for a row beyond the list instead of failing on the index.
        cell->setData(m_videos.value(indexPath.row));
        return cell;
    }
    // The radio side's row, made by name; an empty row beyond the entries or without it.
    static const QString identifier = QStringLiteral("audioListCellID");
    const std::shared_ptr<QNAudio> audio = m_audios.value(indexPath.row);
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // A row is created only when none waits under the identifier; the test after it catches a name
    // that could not be created.
    if (!cell)
        cell = platform::ObjectRegistry::shared().create<platform::TableViewCell>(QStringLiteral("QNAudioListCell"));
    if (!cell) {
        // Without the radio side's row (not linked): the item's name.
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default);
        cell->textLabel()->setText(audio ? audio->audioName : QString());
        return cell;
    }
    // Set even when audio is null, so that a reused row is given the new value in place of its
    // former item.
    cell->setProperty("audioItem", QVariant::fromValue(audio));
    return cell;
}

std::optional<double> QNVideoSearchViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath)
{
    // A row that is no longer in the list takes no space; the table may still ask with an index
    // from before the list shrank.
    if (indexPath.row >= count())
        return 0;
    return m_isAudio ? audioRowHeight(m_audios.value(indexPath.row))
                     : QNVideoListCell::heightWithContent(m_videos.value(indexPath.row).get());
}

void QNVideoSearchViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::NavigationController* navigation = navigationController();
    // This check is what permits at() below, which, unlike value(), requires a valid index.
    if (!navigation || indexPath.row >= count())
        return;
    platform::ViewController* page = nullptr;
    if (m_isAudio) {
        // The audio item's category id is its id here.
        page = QNPageFactory::makePage(QStringLiteral("QNAudioPageViewController"), {},
                                       {{QStringLiteral("audio_id"), m_audios.at(indexPath.row)->category_id}});
    } else {
        page = QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                       {{QStringLiteral("video_id"), m_videos.at(indexPath.row)->video_id}});
    }
    navigation->pushViewController(page, true);
}
