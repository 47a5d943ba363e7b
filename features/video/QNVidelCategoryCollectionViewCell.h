#pragma once

#include <QLabel>

#include "platform/CollectionViewCell.h"

#include <QPointer>

// A tile of the category grid: white, grey while pressed, its name centred in at most two
// lines of 18 points.
class QNVidelCategoryCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit QNVidelCategoryCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }
    void setHighlighted(bool highlighted);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QLabel> m_label;
};
