#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

// Recognises a long press on a view: a press held for minimumPressDuration milliseconds (on the
// current Clock) without moving more than 10 points. The action runs once per press.
class LongPressGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(LongPressGestureRecognizer*)>;

    explicit LongPressGestureRecognizer(Action action = {}, QObject* parent = nullptr);
    ~LongPressGestureRecognizer() override;

    // Attaches to view (leaving any earlier view).
    void addToView(QWidget* view);
    void removeFromView();
    QWidget* view() const { return m_view; }
    int minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(int msec) { m_duration = msec; }

signals:
    void recognized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Action m_action;
    QPointer<QWidget> m_view;
    int m_duration = 500;
    quint64 m_press = 0;
    bool m_pressing = false;
    QPointF m_start;
};

} // namespace platform
