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

// A standalone player detail page, "音频播放", with a share button that is not ready ("开发中!"):
// one row of the earlier player detail row, from the fixed sample item, its height without the
// 104 points of the other page.
class QNAudioBroadDetailViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public QNAudioPlayerDetailCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString audio_id READ audio_id WRITE setAudio_id)
public:
    static inline const QString CellIdentifier = QStringLiteral("QNAudioPlayerDetailCell");

    Q_INVOKABLE explicit QNAudioBroadDetailViewController(QObject* parent = nullptr);

    QString audio_id() const { return m_audio_id; }
    void setAudio_id(const QString& id) { m_audio_id = id; }
    std::optional<QNAudio> audio() const { return m_audio; }
    platform::TableView* tableView();

    void reloadDataSource();
    void shareAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QString m_audio_id;
    std::optional<QNAudio> m_audio;
    QPointer<platform::TableView> m_tableView;
};
