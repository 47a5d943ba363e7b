#pragma once

#include <QApplication>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace testsupport {

// Names the home folder that a child started from a test program works in (its parent's, for
// files the two share); otherwise each test program makes a temporary home of its own.
inline constexpr char SharedHomeVariable[] = "CITYMEDIA_TEST_HOME";

// Sets the phone screen's width (667 points high) for a scope and puts the former size back.
class ScreenWidth {
public:
    explicit ScreenWidth(int width);
    ~ScreenWidth();
    ScreenWidth(const ScreenWidth&) = delete;
    ScreenWidth& operator=(const ScreenWidth&) = delete;

private:
    QByteArray m_former;
};

// Runs the event loop until condition() holds or timeoutMs passes; returns condition().
// The default bound only ends a test that has already failed: it is wide, so that a machine
// under heavy load does not fail a test that waits for a real answer or thread.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

// Runs the event loop for msec milliseconds.
void runEventLoop(int msec);

// Processes what is pending now, including deferred deletes.
void processEvents();

// A left click at the point (in the widget's coordinates; its centre when none is given) as the
// widget's window receives it from the pointer, so that whatever filters the window's events
// sees it too; then what it caused is processed.
void clickInWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt);

// The texts of the HUDs shown over the widget now (the tips of ProgressHUD::showTip among
// them); all its HUDs are then taken away.
QStringList takeHudTexts(QWidget* widget);

// The texts of the HUDs shown now, in any window; they stay.
QStringList shownHudTexts();

// Saves a picture of the widget as <build>/test-pictures/<name>.png; returns the path.
QString saveWidgetPicture(QWidget* widget, const QString& name);

// The darkest grey the widget draws, 0 (black) to 255 (white): how dark its text is drawn.
int darkestGrey(QWidget* widget);

// The JSON object that the text holds; an empty object when it holds none.
QJsonObject json(const char* text);

// Every label text inside the widget, visible ones only when asked.
QStringList labelTexts(const QWidget* widget, bool visibleOnly = true);

// Every console line written while body runs, with every logging category switched on.
QStringList consoleDuring(const std::function<void()>& body);

// Runs the tests of this executable that filter names (--gtest_filter) in a process of their
// own, with the environment variables given added; its exit code (-1 for a crash) and what it
// wrote. Bounded only so that a hung child fails the test instead of holding it.
std::pair<int, QString> runInChildProcess(const QString& filter, const QList<QPair<QString, QString>>& environment);

// The names of the analytics events counted while body runs (the service is started first).
QStringList analyticsEventsDuring(const std::function<void()>& body);

// The widgets of that kind (alerts, sheets) that are shown now, by their isShown().
template <typename Shown>
QList<Shown*> shownWidgets()
{
    QList<Shown*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* candidate = qobject_cast<Shown*>(widget);
        if (candidate && candidate->isShown())
            shown.append(candidate);
    }
    return shown;
}

} // namespace testsupport
