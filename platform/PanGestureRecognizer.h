#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

// Recognises drags on a view and its sub-views: a press that then moves 10 points or more
// begins a pan, further moves change it, the release ends it; the action runs at each of these.
// It only watches: the events still reach the views beneath (a map still pans).
class PanGestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended };
    using Action = std::function<void(PanGestureRecognizer*)>;

    explicit PanGestureRecognizer(Action action = {}, QObject* parent = nullptr);
    ~PanGestureRecognizer() override;

    void addToView(QWidget* view);
    void removeFromView();
    QWidget* view() const { return m_view; }

    State state() const { return m_state; }
    // The movement since the press, in points.
    QPointF translation() const { return m_translation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(State state);

    Action m_action;
    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_pressed = false;
    QPointF m_pressGlobal;
    QPointF m_translation;
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace platform
