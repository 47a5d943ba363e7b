#pragma once

#include "platform/TableViewCell.h"
#include "services/station/QNVideoLiveListModel.h"

#include <QLabel>
#include <optional>

namespace platform {
class Button;
class ImageView;
class TableView;
} // namespace platform

// One live channel of the list, 126 points high, white ("#e2e2e2" while selected): a picture
// three wide to four high, the programme's name (at most two lines), the channel name under it
// when there is room, the play count at the foot, and a hairline along the bottom.
class QNVideoLiveListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoLiveListCell");
    static constexpr double RowHeight = 126;

    explicit QNVideoLiveListCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    static QNVideoLiveListCell* cellWithTableView(platform::TableView* tableView);
    // 126 for a record, 0 for none.
    static double heightWithContent(const QNVideoLiveListModel* model);

    const std::optional<QNVideoLiveListModel>& model() const { return m_model; }
    void setModel(const QNVideoLiveListModel& model);

    platform::ImageView* picImageView() const { return m_picImageView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLengthLabel() const { return m_timeLengthLabel; }
    platform::Button* playCountBtn() const { return m_playCountBtn; }
    QWidget* lineView() const { return m_lineView; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QNVideoLiveListModel> m_model;
    platform::ImageView* m_picImageView;
    QLabel* m_nameLabel;
    QLabel* m_timeLengthLabel;
    platform::Button* m_playCountBtn;
    QWidget* m_lineView;
};
