#pragma once

#include "base/VRTCommonInfoProtocol.h"
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

// A 146-point row of the snapshot timeline: a line with a dot down the left, the time of day and
// the snapshot's picture.
class VRTBannerTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 146;
    static inline const QString ReuseIdentifier = QStringLiteral("bannerTableViewCell");

    explicit VRTBannerTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                    QWidget* parent = nullptr);

    platform::ImageView* scapeImageView() const { return m_scapeImageView; }
    QLabel* timeLabel() const { return m_timeLabel; }
    platform::ImageView* bannerLine() const { return m_bannerLine; }
    platform::ImageView* bannerDot() const { return m_bannerDot; }

    // The picture at the record's address and its title cut down to the time of day.
    void bindData(const VRTCommonInfoProtocol& data);

    // What follows the first "-" (the text itself when it has none).
    static QString cutString(const QString& text);
    // What follows the first " " (the text itself when it has none).
    static QString cutSpaceString(const QString& text);
    // "yyyy-MM-dd hh:mm:ss" → "hh:mm:ss".
    static QString timeOfDay(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void awakeFromNib();
    void layoutParts();

    platform::ImageView* m_scapeImageView = nullptr;
    QLabel* m_timeLabel = nullptr;
    platform::ImageView* m_bannerLine = nullptr;
    platform::ImageView* m_bannerDot = nullptr;
};
