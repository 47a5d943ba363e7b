/*
 * Helpers for widget tests: they wait while events run, click, read what widgets show, and collect
 * what a piece of code logs or reports. The collecting ones take that code as a function, run it
 * between their set-up and clean-up, and return what it caused. Waiting and clicking also carry
 * out deferred deletions, so widgets given to deleteLater are gone afterwards.
 */
#include "tests/support/TestHelpers.h"

#include "platform/AnalyticsService.h"
#include "platform/ProgressHUD.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace testsupport {

ScreenWidth::ScreenWidth(int width)
    : m_former(qgetenv("CITYMEDIA_SCREEN_SIZE"))
{
    // The height is fixed: a width of 375 gives "375x667".
    qputenv("CITYMEDIA_SCREEN_SIZE", QByteArray::number(width) + "x667");
}

ScreenWidth::~ScreenWidth()
{
    // Null means that the variable was not set at all; putting back an empty value would leave it
    // set.
    if (m_former.isNull())
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
    else
        qputenv("CITYMEDIA_SCREEN_SIZE", m_former);
}

// The condition is called again and again, between rounds of events, so it should be cheap and
// bear repeating.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // Asked once more at the deadline, so a change that came just in time still counts.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents alone can leave deleteLater objects alive when no event loop is running,
        // so their deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void runEventLoop(int msec)
{
    QTest::qWait(msec);
}

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The click goes to the window, and Qt picks the widget under the point, so a widget lying on top
// gets it as with a real mouse. The point is in the widget's own coordinates, its centre by
// default. The window must have been shown, as it has no handle before.
void clickInWindow(QWidget* widget, std::optional<QPoint> at)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, at.value_or(widget->rect().center())));
    processEvents();
}

QStringList takeHudTexts(QWidget* widget)
{
    QStringList texts;
    for (platform::ProgressHUD* hud : widget->findChildren<platform::ProgressHUD*>()) {
        if (hud->isShowing())
            texts << hud->labelText();
        // Hidden ones are deleted too, so the next call finds only HUDs made since.
        delete hud;
    }
    return texts;
}

QStringList shownHudTexts()
{
    QStringList texts;
    // Looks through the whole application, so HUDs outside a given widget are found as well;
    // unlike takeHudTexts it leaves them in place.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* hud = qobject_cast<platform::ProgressHUD*>(widget);
        if (hud && hud->isShowing())
            texts << hud->labelText();
    }
    return texts;
}

QString saveWidgetPicture(QWidget* widget, const QString& name)
{
    const QString dir = QStringLiteral(CITYMEDIA_TEST_PICTURES);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

int darkestGrey(QWidget* widget)
{
    const QImage look = widget->grab().toImage();
    // Starts at white, so an empty picture gives 255; black gives 0.
    int darkest = 255;
    for (int y = 0; y < look.height(); ++y) {
        for (int x = 0; x < look.width(); ++x)
            darkest = std::min(darkest, qGray(look.pixel(x, y)));
    }
    return darkest;
}

QStringList labelTexts(const QWidget* widget, bool visibleOnly)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show if the widget did, so this works for a
        // widget that is not on screen itself. Labels come before buttons whatever their places,
        // and empty texts are kept for labels only.
        if (!visibleOnly || label->isVisibleTo(widget))
            texts.append(label->text());
    }
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if ((!visibleOnly || button->isVisibleTo(widget)) && !button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

QJsonObject json(const char* text)
{
    // Text that is not valid JSON, or not an object, gives an empty object.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

namespace {
// A Qt message handler is a plain function and cannot capture, so it finds the list of the running
// consoleDuring here; null when none runs.
QStringList* consoleLines = nullptr;
} // namespace

QStringList consoleDuring(const std::function<void()>& body)
{
    QStringList captured;
    // Calls may nest: the inner one collects into its own list and hands the lines on to the outer
    // one at the end, where they keep their place in the order.
    QStringList* outer = std::exchange(consoleLines, &captured);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { consoleLines->append(text); });
    body();
    // The handler goes before consoleLines is put back, since the outermost call puts back null,
    // which the handler would then follow.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    consoleLines = outer;
    if (outer)
        outer->append(captured);
    return captured;
}

QStringList analyticsEventsDuring(const std::function<void()>& body)
{
    platform::AnalyticsService& analytics = platform::AnalyticsService::shared();
    // Started before the log is measured, so anything that starting may write is not taken for the
    // body's.
    if (!analytics.isStarted())
        analytics.startWithAppKey(QStringLiteral("test-analytics-key"), platform::AnalyticsService::RealTime);
    QFile log(platform::AnalyticsService::logFilePath());
    // The log is appended to across calls; its length now marks where the body's events begin.
    const qint64 before = log.exists() ? log.size() : 0;
    body();
    QStringList names;
    if (!log.open(QIODevice::ReadOnly))
        return names;
    log.seek(before);
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QString name = QJsonDocument::fromJson(line).object().value(QStringLiteral("name")).toString();
        // Drops the empty piece after the last line break and lines without a name.
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::pair<int, QString> runInChildProcess(const QString& filter, const QList<QPair<QString, QString>>& environment)
{
    QProcess child;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    // These replace inherited variables of the same name.
    for (const auto& [name, value] : environment)
        childEnvironment.insert(name, value);
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test program again, limited to the tests the filter names.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(180000))
        child.kill();
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A crashed child has no exit code of its own and gives -1.
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output};
}

} // namespace testsupport
