#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Watches every event of the application; after the first paint of a widget that the test
// accepts has been handled (at the next turn of the event loop, so the whole pass is drawn),
// writes "painted <main ns> <paint ns> <window width> <window height> <shared objects> <cpu ns>" to
// standard output (the monotonic clock when main() was entered and after the paint, the count of
// shared objects loaded by then and the main thread's processor time, the loader's included) and
// asks the application to quit.
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(std::function<bool(QWidget*)> accepts);

    // Installs a probe on the running application.
    static void install(std::function<bool(QWidget*)> accepts);
    // Called first thing in main().
    static void markMainEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QWidget*)> m_accepts;
    bool m_seen = false;
};
