#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The 62-point row of a scenery or a scenery camera: picture, title and popularity, with an
// arrow on the right. The owner fills the texts and the picture.
class VRTSceneryTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 62;
    static inline const QString ReuseIdentifier = QStringLiteral("sceneryCell");

    explicit VRTSceneryTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                     QWidget* parent = nullptr);

    platform::ImageView* sceneryImageView() const { return m_sceneryImageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* popularityLabel() const { return m_popularityLabel; }
    platform::Button* arrowButton() const { return m_arrowButton; }

    // Shows the picture at the address with the bundled default picture until it loads.
    void loadSceneryImage(const QString& address);
    // "人气：%d" with the count read as an integer.
    void setPopularity(const QVariant& count);

private:
    platform::ImageView* m_sceneryImageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_popularityLabel = nullptr;
    platform::Button* m_arrowButton = nullptr;
};
