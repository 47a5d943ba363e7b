#pragma once

#include "platform/Control.h"

#include <QColor>
#include <QStringList>

namespace platform {

// The phone's segmented control: a bordered row of titled segments of one width in the tint
// colour, the selected one filled. NoSegment (-1) while none is selected. A touch released on a
// segment of an enabled control selects it and emits valueChanged() (also when it was selected
// already, as the phone's momentary re-selection of a cleared control); selecting from code
// emits nothing. A disabled control takes no touches and draws greyed.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    static constexpr int NoSegment = -1;

    explicit SegmentedControl(const QStringList& items, QWidget* parent = nullptr);

    QStringList items() const { return m_items; }
    int numberOfSegments() const { return int(m_items.size()); }
    QString titleForSegmentAtIndex(int index) const { return m_items.value(index); }

    int selectedSegmentIndex() const { return m_selected; }
    // An index out of range selects nothing.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);

    // The segment under a point in the control's coordinates; NoSegment outside.
    int segmentAt(const QPointF& point) const;
    QRectF segmentRect(int index) const;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList m_items;
    int m_selected = NoSegment;
    QColor m_tint = QColor(0x00, 0x7a, 0xff);
};

} // namespace platform
