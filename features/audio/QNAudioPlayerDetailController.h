/*
 * Declares a page that is its own table's data source and delegate as well as its row's delegate,
 * so those callbacks arrive at one object and share one item. The item stays empty until loadAudio
 * fills it, and the table is created on first use.
 */
#pragma once

#include "features/audio/QNAudioPlayerDetailCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNAudio.h"

#include <QPointer>
#include <optional>

namespace platform {
class TableView;
}

// The player detail page, "音频播放": one row of the earlier player detail row filled from the
// fixed sample item (no request). Leaving it stops QNAudioTools.
class QNAudioPlayerDetailController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public QNAudioPlayerDetailCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
public:
    static inline const QString CellIdentifier = QStringLiteral("QNAudioDetailCell");

    // Q_INVOKABLE lets Qt's meta-object system construct the page through newInstance().
    Q_INVOKABLE explicit QNAudioPlayerDetailController(QObject* parent = nullptr);

    QString audio_id() const { return m_audio_id; }
    // Only stores the id; loadAudio takes the fixed item whatever its value, and nothing is
    // reloaded.
    void setAudio_id(const QString& id) { m_audio_id = id; }
    std::optional<QNAudio> audio() const { return m_audio; }
    // Not a plain getter: the first call creates the table inside view().
    platform::TableView* tableView();

    void loadAudio();
    // Asks the table for its row again with the item already held; loadAudio is what replaces the
    // item.
    void reloadDataSource();
    void playAndPauseAudio() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

private:
    QString m_audio_id;
    std::optional<QNAudio> m_audio;
    // Turns null by itself when the table is destroyed, which tableView() and the layout code test
    // for.
    QPointer<platform::TableView> m_tableView;
};
