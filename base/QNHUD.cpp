/*
 * Puts spinner and text hints over pages and lets a tap end text editing. The state lives on the
 * page itself as dynamic properties: one refers to its HUD, the other marks keyboard dismissal as
 * set up. showHudInView replaces the page's HUD and hideHud finds it again through the property,
 * while showHint stores nothing. For the keyboard, one tap recogniser per page is attached when
 * the keyboard is about to show and detached when it's about to hide.
 */
#include "base/QNHUD.h"

#include "platform/Application.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace {

const char* const HUDProperty = "_qnhud_hud";
const char* const DismissProperty = "_qnhud_dismiss_keyboard";

// Whether the widget is a text input or lies inside one (a text edit's viewport).
bool withinTextInput(const QWidget* widget, const QWidget* top)
{
    // A null start, as childAt gives where no child lies, counts as outside any input.
    for (; widget; widget = widget->parentWidget()) {
        if (platform::KeyboardNotifier::isTextInput(widget))
            return true;
        // Tested after the input check, so top itself may be the input, but its ancestors don't
        // count.
        if (widget == top)
            break;
    }
    return false;
}

platform::ProgressHUD* storedHUD(platform::ViewController* page)
{
    // A property never set, or set to null, gives nullptr here, which callers treat as no HUD.
    return page ? qobject_cast<platform::ProgressHUD*>(page->property(HUDProperty).value<QObject*>()) : nullptr;
}

} // namespace

platform::ProgressHUD* QNHUD::HUD(platform::ViewController* page)
{
    return storedHUD(page);
}

void QNHUD::setHUD(platform::ViewController* page, platform::ProgressHUD* hud)
{
    // Stored as QObject* because storedHUD reads that exact type back; a null hud clears the
    // entry.
    if (page)
        page->setProperty(HUDProperty, QVariant::fromValue<QObject*>(hud));
}

void QNHUD::showHudInView(platform::ViewController* page, QWidget* view, const QString& hint)
{
    if (!page || !view)
        return;
    if (platform::ProgressHUD* earlier = storedHUD(page)) {
        // Set before hiding, so that this hide also takes the old HUD out of its view.
        earlier->setRemoveFromSuperViewOnHide(true);
        earlier->hide(false);
    }
    auto* hud = new platform::ProgressHUD(view);
    hud->setLabelText(hint);
    hud->show(true);
    // A QObject* property of a deleted HUD would dangle: clear it when the HUD goes.
    QPointer<platform::ViewController> guard(page);
    QObject::connect(hud, &QObject::destroyed, page, [guard, hud] {
        if (guard && storedHUD(guard) == hud)
            setHUD(guard, nullptr);
    });
    setHUD(page, hud);
}

void QNHUD::hideHud(platform::ViewController* page)
{
    if (platform::ProgressHUD* hud = storedHUD(page))
        hud->hide(true);
}

void QNHUD::showHint(const QString& text)
{
    QWidget* window = platform::Application::shared().keyWindow();
    if (!window)
        return;
    auto* hud = new platform::ProgressHUD(window);
    hud->setUserInteractionEnabled(false);
    hud->setMode(platform::ProgressHUD::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setYOffset(platform::Screen::mainScreen().height() == 568 ? 200 : 150);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    hud->hide(true, 2);
}

void QNHUD::setupForDismissKeyboard(platform::ViewController* page)
{
    if (!page || page->property(DismissProperty).toBool())
        return;
    // The mark is never cleared here, so repeated calls can't add a second recogniser or more
    // observers.
    page->setProperty(DismissProperty, true);
    QPointer<platform::ViewController> guard(page);
    // The recogniser belongs to the page; the observers are removed when the page goes.
    auto* tap = new platform::TapGestureRecognizer(
        [guard](platform::TapGestureRecognizer* recognizer) {
            if (!guard || !guard->isViewLoaded())
                return;
            // A tap on a text input goes to that input: it keeps (or takes) the keyboard.
            QWidget* view = guard->view();
            // childAt expects coordinates of the page's view, so the tap is located in that same
            // view.
            const QPoint at = recognizer->locationInView(view).toPoint();
            if (withinTextInput(view->childAt(at), view))
                return;
            tapAnywhereToDismissKeyboard(guard);
        },
        page);
    platform::KeyboardNotifier::shared();
    auto& center = platform::NotificationCenter::defaultCenter();
    // The recogniser is the observer for both notifications and sits on the view only between
    // them, so taps are left alone while no keyboard is up.
    center.addObserver(platform::KeyboardNotifier::WillShowNotification, tap,
                       [guard, tap](const platform::Notification&) {
                           if (guard)
                               tap->addToView(guard->view());
                       });
    center.addObserver(platform::KeyboardNotifier::WillHideNotification, tap,
                       [tap](const platform::Notification&) { tap->removeFromView(); });
}

void QNHUD::tapAnywhereToDismissKeyboard(platform::ViewController* page)
{
    // A page whose view hasn't loaded has no editing to end.
    if (page && page->isViewLoaded())
        platform::KeyboardNotifier::endEditing(page->view());
}
