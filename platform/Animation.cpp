/*
 * Runs timed changes by driving a QVariantAnimation from 0 to 1 and passing each eased value to a
 * step function. animate() does the timing and calls the completion; animateKeyed() also records
 * the animation in a dynamic property of the context, so a second one under the same key replaces
 * the first. Geometry and opacity build on the keyed form, with steps that interpolate from the
 * value found at the start. An animation is a child of its context and is deleted once it stops.
 */
#include "platform/Animation.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace platform {

namespace {

QByteArray keyProperty(const char* key)
{
    return QByteArrayLiteral("_platform_animation_") + key;
}

} // namespace

QVariantAnimation* Animation::animate(QObject* context, double seconds, Step step, Completion completion,
                                      QEasingCurve curve)
{
    if (!context || seconds <= 0) {
        if (step)
            step(1.0);
        if (completion)
            completion(true);
        return nullptr;
    }
    auto* animation = new QVariantAnimation(context);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // A positive time under a millisecond would truncate to 0, so it is raised to 1: 0.0004 s
    // gives 1 ms, 0.25 s gives 250 ms.
    const int msec = std::max(1, int(seconds * 1000));
    animation->setDuration(msec);
    animation->setEasingCurve(curve);
    auto reachedEnd = std::make_shared<bool>(false);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [step](const QVariant& value) {
        if (step)
            step(value.toDouble());
    });
    // Runs exactly once: at the end, at stop(), or when the context destroys the animation.
    auto done = std::make_shared<Completion>(std::move(completion));
    auto finish = [done, reachedEnd] {
        // The completion is moved out and cleared before it is called, so a nested call finds
        // nothing left to run.
        if (*done) {
            Completion c = std::move(*done);
            *done = nullptr;
            c(*reachedEnd);
        }
    };
    // Read through its base only: it may be half destroyed when it stops.
    QAbstractAnimation* base = animation;
    // The time reached tells an end from an early stop: of 250 ms, a stop at 100 gives false. The
    // exact meta-object match suits a plain QVariantAnimation only; a subclass would never get its
    // completion.
    QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                     [animation = base, finish, reachedEnd, msec](QAbstractAnimation::State state) {
                         if (state != QAbstractAnimation::Stopped)
                             return;
                         // Being destroyed with its context (the base destructor stops it; only
                         // the base's meta-object is left by then): no completion, the context
                         // is going away.
                         if (animation->metaObject() != &QVariantAnimation::staticMetaObject)
                             return;
                         *reachedEnd = animation->currentTime() >= msec;
                         finish();
                         // Deletion waits for the event loop because the animation is still
                         // emitting this signal.
                         animation->deleteLater();
                     });
    animation->start();
    return animation;
}

QVariantAnimation* Animation::animateKeyed(QObject* context, const char* key, double seconds, Step step,
                                           Completion completion, QEasingCurve curve)
{
    stop(context, key);
    QVariantAnimation* animation = animate(context, seconds, std::move(step), std::move(completion), curve);
    if (context && animation) {
        const QByteArray name = keyProperty(key);
        context->setProperty(name, QVariant::fromValue<QObject*>(animation));
        // Never leave a pointer to a deleted animation behind.
        QObject::connect(animation, &QObject::destroyed, context, [context, name, animation] {
            // Deletion is deferred, so a newer animation may hold the key by now; its entry must
            // stay.
            if (context->property(name).value<QObject*>() == animation)
                context->setProperty(name, QVariant());
        });
    }
    return animation;
}

void Animation::stop(QObject* context, const char* key)
{
    if (!context)
        return;
    const QByteArray name = keyProperty(key);
    auto* running = static_cast<QVariantAnimation*>(context->property(name).value<QObject*>());
    // Cleared before the stop because the completion runs inside it: an animation started there
    // under this key would otherwise lose its entry.
    context->setProperty(name, QVariant());
    if (running)
        running->stop();
}

bool Animation::isRunning(const QObject* context, const char* key)
{
    return context && context->property(keyProperty(key)).value<QObject*>() != nullptr;
}

QVariantAnimation* Animation::animateGeometry(QWidget* widget, const QRect& frame, double seconds,
                                              Completion completion)
{
    if (!widget)
        return nullptr;
    const QRect from = widget->geometry();
    QPointer<QWidget> guard(widget);
    return animateKeyed(
        widget, "geometry", seconds,
        [guard, from, frame](double t) {
            if (!guard)
                return;
            // Rounds to the nearest pixel, halves away from zero: from 10 to 15 at t = 0.5 is
            // 12.5, which gives 13.
            auto lerp = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            guard->setGeometry(lerp(from.x(), frame.x()), lerp(from.y(), frame.y()), lerp(from.width(), frame.width()),
                               lerp(from.height(), frame.height()));
        },
        std::move(completion));
}

double Animation::opacity(const QWidget* widget)
{
    if (!widget)
        return 0;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void Animation::setOpacity(QWidget* widget, double opacity)
{
    if (!widget)
        return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        // A widget without an effect is already opaque, so none is installed for 1.0.
        if (opacity >= 1.0)
            return;
        effect = new QGraphicsOpacityEffect(widget);
        // The widget takes ownership of the effect and deletes any other graphics effect it had.
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

QVariantAnimation* Animation::animateOpacity(QWidget* widget, double to, double seconds, Completion completion)
{
    if (!widget)
        return nullptr;
    const double from = opacity(widget);
    QPointer<QWidget> guard(widget);
    return animateKeyed(
        widget, "opacity", seconds,
        [guard, from, to](double t) {
            if (guard)
                setOpacity(guard, from + (to - from) * t);
        },
        std::move(completion));
}

} // namespace platform
