#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

// A 66-point row of a camera near the one playing: picture, name and popularity on a white card.
class VRTRelevantSceneryTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 66;
    static inline const QString ReuseIdentifier = QStringLiteral("sceneryCell");

    explicit VRTRelevantSceneryTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                             QWidget* parent = nullptr);

    platform::ImageView* sceneryImageView() const { return m_sceneryImageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* popularityLabel() const { return m_popularityLabel; }
    platform::Button* arrowButton() const { return m_arrowButton; }

private:
    platform::ImageView* m_sceneryImageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_popularityLabel = nullptr;
    platform::Button* m_arrowButton = nullptr;
};
