#pragma once

#include "platform/TableViewCell.h"
#include "services/station/QNAudioProgramListModel.h"

#include <QLabel>
#include <optional>

namespace platform {
class ImageView;
class TableView;
} // namespace platform

// One row of a live channel's programme list: the start time at the left, a vertical timeline
// with a round mark, the name at the right; all three highlighted (orange texts, the on-air mark)
// while the programme's status reads as true.
class QNAudioLive_detailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAudioLive_detailCell");

    explicit QNAudioLive_detailCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                    QWidget* parent = nullptr);

    // A waiting cell of the table, or a new one.
    static QNAudioLive_detailCell* cellWithTableView(platform::TableView* tableView);
    // The larger of 24 and the heights of the time (50 points wide) and the name (screen width
    // − 130 wide) wrapped in 16-point type, plus 16.
    static double heightWithContent(const QNAudioProgramListModel& model);

    const std::optional<QNAudioProgramListModel>& model() const { return m_model; }
    void setModel(const QNAudioProgramListModel& model);

    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QWidget* timeline() const { return m_timeline; }
    platform::ImageView* mark() const { return m_mark; }
    bool isHighlighted() const { return m_highlighted; }

protected:
    void layoutSubviews() override;

private:
    void setHighlighted(bool highlighted);

    std::optional<QNAudioProgramListModel> m_model;
    QLabel* m_timeLabel;
    QLabel* m_nameLabel;
    QWidget* m_timeline;
    platform::ImageView* m_mark;
    bool m_highlighted = false;
};
