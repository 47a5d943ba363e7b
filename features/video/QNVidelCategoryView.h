#pragma once

#include "platform/Control.h"
#include "services/station/QNVidelCategoryModel.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <memory>

// The tile of one video or audio category: its name (16 points), or ". . ." (26 points) for
// the tile that opens the whole grid, in the colour of its index among six. White, "#e2e2e2"
// while pressed.
class QNVidelCategoryView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVidelCategoryView(QWidget* parent = nullptr);

    static const QList<QColor>& colorArray();
    // The two half-point hairlines ("#bcbcbc" at half opacity) along the bottom and the right
    // edge of a tile of that size in a grid.
    static void addHairlines(QWidget* tile, double width, double height);

    std::shared_ptr<QNVidelCategoryModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVidelCategoryModel> data);
    QLabel* label() const { return m_label; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVidelCategoryModel> m_data;
    QLabel* m_label;
};
