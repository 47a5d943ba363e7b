#pragma once

#include <QWidget>

namespace platform {

// The phone's plain view: subclasses place (or rebuild) their sub-views in layoutSubviews(),
// which runs when the view is resized, once at the next turn of the event loop after any
// number of setNeedsLayout() calls, or at once through layoutIfNeeded(). A request made while
// a pass runs is part of that pass and causes no other.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);

    // A rectangle as the console writes it: "{{x, y}, {w, h}}".
    static QString rectText(const QRectF& rect);

    void setNeedsLayout();
    // Runs now the pass that was asked for, or that a change of size calls for (a hidden view
    // hears of its resizing only when shown).
    void layoutIfNeeded();
    // Passes run so far.
    int layoutPasses() const { return m_passes; }

protected:
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent* event) override;

private:
    void runLayout();

    bool m_needsLayout = true;
    bool m_scheduled = false;
    bool m_inLayout = false;
    int m_passes = 0;
    QSize m_laidOutSize;
};

} // namespace platform
