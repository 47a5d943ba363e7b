#pragma once

#include "platform/SendGate.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

// Recognises taps on a view and its sub-views: a press and release that moves less than 10
// points, numberOfTapsRequired of them each within 0.35 s of the last. The presses still
// reach the views beneath (a button still clicks). A recogniser that must wait for another
// to fail (a single tap beside a double tap) fires 0.35 s after its taps unless the other
// recognised meanwhile. The action runs and recognized() is emitted on recognition. Times
// are read from the current Clock. Recognition passes through the recogniser's SendGate: while
// what the last one sent is on its way, taps are not recognised.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(TapGestureRecognizer*)>;

    explicit TapGestureRecognizer(Action action = {}, QObject* parent = nullptr);
    ~TapGestureRecognizer() override;

    // Attaches to view (leaving any earlier view).
    void addToView(QWidget* view);
    void removeFromView();
    QWidget* view() const { return m_view; }

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = std::max(1, taps); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setAction(Action action) { m_action = std::move(action); }
    void requireGestureRecognizerToFail(TapGestureRecognizer* other) { m_mustFail = other; }
    bool isSending() const { return m_sendGate.isSending(); }

    // Where the last recognised tap was, in the given widget's coordinates.
    QPointF locationInView(const QWidget* widget) const;

    // Whether a recogniser on container or on a view inside it recognised the tap that ended
    // with the release of this timestamp. As on the phone, the recogniser of the deepest view
    // claims a tap, so a container that handles taps itself leaves this one alone.
    static bool claimsTap(const QWidget* container, ulong releaseTimestamp);

signals:
    void recognized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();
    bool covers(QObject* target) const;

    Action m_action;
    QPointer<QWidget> m_view;
    QPointer<TapGestureRecognizer> m_mustFail;
    int m_tapsRequired = 1;
    bool m_enabled = true;
    bool m_pressed = false;
    QPointF m_pressGlobal;
    QPointF m_lastTapGlobal;
    QPointF m_recognizedGlobal;
    int m_taps = 0;
    qint64 m_lastTapAt = -1; // on the clock
    qint64 m_recognizedAt = -1;
    // The event being handled (events reach the application filter once per widget they pass).
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
    static inline QPointer<QWidget> s_claimedBy;
    static inline ulong s_claimedTimestamp = 0;
    SendGate m_sendGate;
};

} // namespace platform
