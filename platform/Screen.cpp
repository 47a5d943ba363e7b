/*
 * Works out the size and scale of a simulated phone screen from settings. Both look at the
 * environment first, then the user defaults, then a fallback, and a value that fails its check
 * falls through to the next source. Nothing is cached, so pixelSize() reads both settings again.
 */
#include "platform/Screen.h"

#include "platform/Logging.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace platform {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

QSize Screen::parseSize(const QString& text)
{
    // The pattern limits the digits and the test below the range: "375x667" passes, "99x667"
    // matches but is refused as under 100. A default QSize is invalid, which callers test with
    // isValid().
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{2,4})\\s*[xX×*]\\s*(\\d{2,4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const int w = match.captured(1).toInt();
    const int h = match.captured(2).toInt();
    if (w < 100 || h < 100 || w > 4000 || h > 4000)
        return {};
    return QSize(w, h);
}

QSize Screen::size() const
{
    const QString fromEnv = qEnvironmentVariable("CITYMEDIA_SCREEN_SIZE");
    if (!fromEnv.isEmpty()) {
        const QSize size = parseSize(fromEnv);
        if (size.isValid())
            return size;
        qCWarning(lcPlatform) << "Screen: ignoring CITYMEDIA_SCREEN_SIZE" << fromEnv << "(expected WxH)";
    }
    const QString fromDefaults =
        UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("platform/screenSize"));
    if (!fromDefaults.isEmpty()) {
        const QSize size = parseSize(fromDefaults);
        if (size.isValid())
            return size;
    }
    return defaultSize();
}

double Screen::scale() const
{
    const auto parseScale = [](const QString& text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Zero stands for a refused text, as accepted values start at 1.
        return ok && value >= 1.0 && value <= 4.0 ? value : 0.0;
    };
    const QString fromEnv = qEnvironmentVariable("CITYMEDIA_SCREEN_SCALE");
    if (!fromEnv.isEmpty()) {
        if (const double value = parseScale(fromEnv); value > 0)
            return value;
        qCWarning(lcPlatform) << "Screen: ignoring CITYMEDIA_SCREEN_SCALE" << fromEnv << "(expected 1 to 4)";
    }
    const QString fromDefaults =
        UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("platform/screenScale"));
    if (const double value = parseScale(fromDefaults); value > 0)
        return value;
    // Without a primary screen the scale is 1.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QSize Screen::pixelSize() const
{
    const double factor = scale();
    const QSize points = size();
    // Fractions are cut off: 375 × 667 at 1.25 gives 468 × 833.
    return QSize(int(points.width() * factor), int(points.height() * factor));
}

} // namespace platform
