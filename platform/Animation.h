#pragma once

#include <QEasingCurve>
#include <QRect>
#include <functional>

class QObject;
class QVariantAnimation;
class QWidget;

namespace platform {

// Timed animations on the main loop with a completion, as the phone's view animations.
// The completion receives true when the animation ran to its end and false when it was
// stopped early (by stop() or a newer animation of the same key); it is not called when the
// context goes away.
// Nothing blocks: steps run from the event loop. A zero duration applies the end state and
// completes at once, synchronously.
class Animation {
public:
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void(bool finished)>;

    // Calls step with the eased progress (0 to 1) on every frame for seconds; the animation
    // belongs to context and stops with it. Returns the running animation, or nullptr when
    // it completed at once.
    static QVariantAnimation* animate(QObject* context, double seconds, Step step, Completion completion = {},
                                      QEasingCurve curve = QEasingCurve::InOutQuad);

    // Moves and resizes the widget to frame (in its parent's coordinates).
    static QVariantAnimation* animateGeometry(QWidget* widget, const QRect& frame, double seconds,
                                              Completion completion = {});

    // Changes the widget's opacity (an opacity effect is installed on first use).
    static QVariantAnimation* animateOpacity(QWidget* widget, double to, double seconds, Completion completion = {});
    // The widget's opacity (1 without an opacity effect).
    static double opacity(const QWidget* widget);
    static void setOpacity(QWidget* widget, double opacity);

    // Stops the running animation stored under key on context (see animate...Keyed).
    static void stop(QObject* context, const char* key);
    // Whether an animation runs under key on context.
    static bool isRunning(const QObject* context, const char* key);
    // As animate(), but first stops the animation that context runs under the same key.
    static QVariantAnimation* animateKeyed(QObject* context, const char* key, double seconds, Step step,
                                           Completion completion = {}, QEasingCurve curve = QEasingCurve::InOutQuad);
};

} // namespace platform
