#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

// Recognises a long press on a view and its sub-views: a press held for minimumPressDuration
// (0.5 s unless set) without moving more than 10 points. The presses still reach the views
// beneath; the release of a recognised press does not (a button beneath does not click). The
// action runs and recognized() is emitted once per press, when the duration has passed; times
// are read from the current Clock.
class LongPressGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(LongPressGestureRecognizer*)>;

    explicit LongPressGestureRecognizer(Action action = {}, QObject* parent = nullptr);
    ~LongPressGestureRecognizer() override;

    // Attaches to view (leaving any earlier view); a press under way is forgotten.
    void addToView(QWidget* view);
    void removeFromView();
    QWidget* view() const { return m_view; }

    int minimumPressDuration() const { return m_durationMs; }
    void setMinimumPressDuration(int ms) { m_durationMs = std::max(0, ms); }
    void setAction(Action action) { m_action = std::move(action); }

signals:
    void recognized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressHeld(int press);

    Action m_action;
    QPointer<QWidget> m_view;
    int m_durationMs = 500;
    bool m_pressed = false;
    bool m_recognized = false;
    int m_press = 0; // counts presses, so a timer of an ended press does nothing
    QPointF m_pressGlobal;
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace platform
