#pragma once

#include "platform/TableViewCell.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

class QColor;
class QFont;
class QLabel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The row of one of the user's own photos: head picture, "我" and the review state, time, text,
// the photo and its place.
class ZRRarUzudOvoMinePhotoTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("MinePhotoCellIdentifier");

    Q_INVOKABLE explicit ZRRarUzudOvoMinePhotoTableViewCell(Style style = Style::Default,
                                                            const QString& reuseIdentifier = CellIdentifier,
                                                            QWidget* parent = nullptr);

    const ZRRarUzudOvoPhotoInfo& photoInfo() const { return m_photoInfo; }
    void configureForPhotoInfo(const ZRRarUzudOvoPhotoInfo& photoInfo);
    void readjustPositionWithPhotoContext(const QString& context);
    // The row height on the current screen: max(t + 32, 48) + H × 0.3 + 41, t the height of the
    // text in 12-pixel type for the width W − 76.
    static float cellHeightWithPhotoData(const ZRRarUzudOvoPhotoInfo& photoInfo);
    // "" once approved, "(审核不通过)" when deleted or refused, "(审核中)" otherwise.
    static QString reviewText(const ZRRarUzudOvoPhotoInfo& photoInfo);

    // The row's view makers; nothing in the row calls them. The first answers no label.
    QLabel* createLabelWithTextColor(const QColor& color, const QFont& font);
    platform::Button* createButtonWithImage(const QString& image, const QString& selectedImage);

    platform::ImageView* headerImageView() const { return m_headerImageView; }
    QLabel* tellPhoneNumLabel() const { return m_tellPhoneNumLabel; }
    QLabel* checkLabel() const { return m_checkLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* contextLabel() const { return m_contextLabel; }
    platform::ImageView* photoImageView() const { return m_photoImageView; }
    QLabel* locationLabel() const { return m_locationLabel; }

private:
    ZRRarUzudOvoPhotoInfo m_photoInfo;
    platform::ImageView* m_headerImageView = nullptr;
    QLabel* m_tellPhoneNumLabel = nullptr;
    QLabel* m_checkLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_contextLabel = nullptr;
    platform::ImageView* m_photoImageView = nullptr;
    platform::ImageView* m_locationImageView = nullptr;
    QLabel* m_locationLabel = nullptr;
    QLabel* m_lineLabel = nullptr;
};
