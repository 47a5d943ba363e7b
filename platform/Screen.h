#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// The phone's screen: its bounds in points (1 point = 1 pixel here). The size is a setting:
// the environment variable CITYMEDIA_SCREEN_SIZE ("WxH"), else the user default
// "platform/screenSize" ("WxH"), else 375 × 667. It is read on every call, so tests and
// layouts can change it; windows take it when they are made. The pixels per point are a
// setting too: CITYMEDIA_SCREEN_SCALE, else the user default "platform/screenScale" (1 to 4),
// else the desktop screen's device pixel ratio.
class Screen {
public:
    static Screen& mainScreen();

    QRect bounds() const { return QRect(QPoint(0, 0), size()); }
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    double scale() const;
    // The current mode's size in pixels: the size in points times the scale.
    QSize pixelSize() const;

    static constexpr int statusBarHeight = 20;
    static constexpr int navigationBarHeight = 44;
    static constexpr int tabBarHeight = 49;
    static QSize defaultSize() { return QSize(375, 667); }

    // Parses "WxH" (also "W×H" or "W*H"); an invalid or absurd text gives an invalid size.
    static QSize parseSize(const QString& text);

private:
    Screen() = default;
};

} // namespace platform
