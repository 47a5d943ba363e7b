#pragma once

#include "platform/CollectionViewCell.h"

#include <QLabel>

namespace platform {
class ImageView;
}

// A tile of the audio favourites' grid: the framed background of a group entry, the entry's
// picture, the edit-mode check box and the caption, over the content view; "#e2e2e2" behind them
// while selected. The host sets every frame and all content.
class QNAudioCollectionCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAudioCollectionCell");

    explicit QNAudioCollectionCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    platform::ImageView* backgroundImageView() const { return m_backgroundImageView; }
    platform::ImageView* imageView() const { return m_imageView; }
    platform::ImageView* boxImageView() const { return m_boxImageView; }
    QLabel* label() const { return m_label; }
    bool isGroup() const { return m_isGroup; }
    void setIsGroup(bool isGroup) { m_isGroup = isGroup; }

    void setSelected(bool selected) override;

private:
    QWidget* m_selectedBackground;
    platform::ImageView* m_backgroundImageView;
    platform::ImageView* m_imageView;
    platform::ImageView* m_boxImageView;
    QLabel* m_label;
    bool m_isGroup = false;
};
