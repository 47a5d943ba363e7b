#pragma once

#include "features/audio/QNAudioPlayerDetailButton.h"
#include "features/audio/QNAudioPlayerDetailCellDelegate.h"
#include "features/audio/QNAudioPlayerWidget.h"
#include "platform/AttributedLabel.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNAudio.h"

#include <QPointer>
#include <optional>

namespace platform {
class TableView;
}

// The row of the earlier audio detail pages: the radio dial view (not given the item), a
// 240-point play button under it and the item's description (line spacing 8). The button plays
// the item's address through QNAudioTools or stops it; its play state is one for all rows of the
// process, so a second row's first tap stops what the first started.
class QNAudioPlayerDetailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("audioPlayerCellID");

    explicit QNAudioPlayerDetailCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    static QNAudioPlayerDetailCell* cellWithTableView(platform::TableView* tableView);
    // Dial, button, description and margins, plus 104; the second form without the 104.
    static double heightWithContent(const QNAudio& audio);
    static double heightWithContent2(const QNAudio& audio);
    // The play state all rows share.
    static bool isPlaying();
    static void setPlaying(bool playing);

    std::optional<QNAudio> audio() const { return m_audio; }
    void setAudio(std::optional<QNAudio> audio);
    QNAudioPlayerDetailCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNAudioPlayerDetailCellDelegate* delegate) { m_delegate.set(delegate); }

    QNAudioPlayerWidget* playerWidgetView() const { return m_playerWidgetView; }
    QNAudioPlayerDetailButton* playPauseBtn() const { return m_playPauseBtn; }
    platform::AttributedLabel* descLabel() const { return m_descLabel; }

    void playPauseAction();

protected:
    void layoutSubviews() override;

private:
    static platform::AttributedText description(const QString& text);
    static double descriptionHeight(const QNAudio& audio);

    std::optional<QNAudio> m_audio;
    platform::WeakDelegate<QNAudioPlayerDetailCellDelegate> m_delegate;
    QPointer<QNAudioPlayerWidget> m_playerWidgetView;
    QPointer<QNAudioPlayerDetailButton> m_playPauseBtn;
    QPointer<platform::AttributedLabel> m_descLabel;
};
