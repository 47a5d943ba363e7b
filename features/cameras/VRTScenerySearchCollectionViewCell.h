#pragma once

#include "platform/CollectionViewCell.h"

class QLabel;

// A green tile of the scenery search grid with its white, centred title.
class VRTScenerySearchCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("screnerySearchCell");
    static constexpr int Height = 34;

    explicit VRTScenerySearchCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_titleLabel = nullptr;
};
