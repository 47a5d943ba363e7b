#pragma once

#include "platform/ScrollView.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace platform {

class Button;

// A horizontal strip of titled segments that scrolls sideways when they do not fit: segments
// of one width (a fixed width, or the strip's width shared by at most visibleSegments of
// them), the selected one in its own title colour with an indicator bar along its bottom. A tap
// on a segment selects it, scrolls it into view and emits segmentTapped(); selecting from code
// does the same without the signal. The segments are platform buttons (buttonAt()) that a host
// may style further; taps reach the strip, so a drag that starts on a segment scrolls.
class SegmentStrip : public ScrollView {
    Q_OBJECT
public:
    explicit SegmentStrip(QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    QStringList titles() const { return m_titles; }
    int count() const { return int(m_buttons.size()); }
    Button* buttonAt(int index) const { return m_buttons.value(index); }

    // The width of a segment: the fixed width when one is set (> 0), else the strip's width
    // divided by min(count, visibleSegments).
    double segmentWidth() const;
    void setSegmentWidth(double width);
    int visibleSegments() const { return m_visibleSegments; }
    void setVisibleSegments(int count);

    // -1 while nothing is selected. An index out of range selects nothing.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index, bool animated = false);

    QWidget* indicator() const { return m_indicator; }
    double indicatorHeight() const { return m_indicatorHeight; }
    void setIndicatorHeight(double height);
    void setIndicatorColor(const QColor& color);
    void setTitleColors(const QColor& normal, const QColor& selected);
    void setTitleFont(const QFont& font);

    // The segment's frame in content coordinates.
    QRectF segmentRect(int index) const;

signals:
    void segmentTapped(int index);

protected:
    void layoutContent() override;
    void tapped(const QPointF& contentPoint) override;

private:
    void placeSegments();
    void scrollToSegment(int index, bool animated);

    QStringList m_titles;
    QList<Button*> m_buttons;
    QWidget* m_indicator;
    double m_fixedWidth = 0;
    int m_visibleSegments = 4;
    int m_selected = -1;
    double m_indicatorHeight = 2;
    QColor m_titleColor = QColor(0x66, 0x66, 0x66);
    QColor m_selectedTitleColor = QColor(0xf9, 0x70, 0x70);
    QFont m_font;
    bool m_placing = false;
};

} // namespace platform
