#pragma once

#include "base/QNSearchBar.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVideo.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <memory>

// "搜索" for either medium, without paging: a search fills the list at once and redraws the
// result header. Videos come from the first page of "video/search_vod" and open the on-demand
// pager. In audio mode (isAudio) the results are the radio side's: whoever has them hands them
// over with setAudioResults(); a row shows the item's name and opens "QNAudioPageViewController"
// by registered class name with audio_id = the entry's category_id.
class QNVideoSearchViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public QNSearchBarSearching {
    Q_OBJECT
    Q_PROPERTY(bool isAudio READ isAudio WRITE setIsAudio)
public:
    Q_INVOKABLE explicit QNVideoSearchViewController(QObject* parent = nullptr);
    ~QNVideoSearchViewController() override;

    bool isAudio() const { return m_isAudio; }
    void setIsAudio(bool isAudio) { m_isAudio = isAudio; }
    QList<std::shared_ptr<QNVideo>> videos() const { return m_videos; }
    QList<QJsonObject> audios() const { return m_audios; }
    void setAudioResults(const QList<QJsonObject>& audios);
    platform::TableView* tableView() const { return m_tableView; }
    QWidget* noDataView() const { return m_noDataView; }

    void searchBy(const QString& text) override;
    void reloadDataSource(const QString& text);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void showResults();
    int count() const { return int(m_isAudio ? m_audios.size() : m_videos.size()); }

    bool m_isAudio = false;
    QList<std::shared_ptr<QNVideo>> m_videos;
    QList<QJsonObject> m_audios;
    QPointer<QNSearchBar> m_searchBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_noDataView;
    quint64 m_generation = 0;
};
