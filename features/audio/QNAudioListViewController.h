#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNAudio.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// A list of audio programmes that fills itself with generated items, three per load, without a
// server: a header with the first item's picture and description, then a row per further item;
// from 11 items the list is complete and ends with the end-of-list label. A broadcast list has
// no favourite button and rows without praise and comment. The generated items have no id, so a
// touched row opens nothing.
class QNAudioListViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isBroadcast READ isBroadcast WRITE setIsBroadcast)
    Q_PROPERTY(QString audioType READ audioType WRITE setAudioType)
public:
    Q_INVOKABLE explicit QNAudioListViewController(QObject* parent = nullptr);

    bool isBroadcast() const { return m_isBroadcast; }
    void setIsBroadcast(bool isBroadcast) { m_isBroadcast = isBroadcast; }
    QString audioType() const { return m_audioType; }
    void setAudioType(const QString& type) { m_audioType = type; }
    bool isLast() const { return m_isLast; }
    int start() const { return m_start; }
    QList<std::shared_ptr<QNAudio>> audios() const { return m_audios; }
    platform::TableView* tableView();

    void loadAudiosList();
    QWidget* tableHeaderView();
    QWidget* tableFooterView();
    void collectionAction();
    // The refresh controls' actions: start again from nothing, or load the next items.
    void refresh();
    void loadMore();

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
    void setupTableView();
    void setupRefresh();

    bool m_isBroadcast = false;
    bool m_isLast = false;
    int m_start = 0;
    int m_count = 3;
    QString m_audioType;
    QPointer<platform::TableView> m_tableView;
    QList<std::shared_ptr<QNAudio>> m_audios;
};
