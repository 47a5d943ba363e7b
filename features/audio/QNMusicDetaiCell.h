#pragma once

#include "features/audio/QNAudioVod_detaiCell.h"

// The programme cell of the detail page that plays through the shared audio player: the same
// layout as QNAudioVod_detaiCell, with QNMusicDetailBaseJiBtn episode buttons (they follow and
// drive the shared player themselves), 40 points under the description, and a praise only while
// a user is logged in. It does not hear any player's end of media.
class QNMusicDetaiCell : public QNAudioVod_detaiCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoDetailCell");

    explicit QNMusicDetaiCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                              QWidget* parent = nullptr);

    static double layoutSubviewsByData(const QNAudioVod_detaiModel* model, QWidget* view, QNAudioVod_detaiCell* target,
                                       double duration);
    static double heightWithContent(const QNAudioVod_detaiModel* model);

protected:
    Kind kind() const override { return Kind::Music; }
    bool mayPraise() const override;
};
