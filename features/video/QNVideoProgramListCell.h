#pragma once

#include "features/radio/QNAudioLive_detailCell.h"

// One programme of a live television channel: the same row as a live radio programme's (time,
// timeline with its mark, name, highlighted while the status reads as true; the same height
// rule), reused under its own identifier.
class QNVideoProgramListCell : public QNAudioLive_detailCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoProgramListCell");

    explicit QNVideoProgramListCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    // A waiting cell of the table, or a new one.
    static QNVideoProgramListCell* cellWithTableView(platform::TableView* tableView);
};
