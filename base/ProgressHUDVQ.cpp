/*
 * Puts short-lived icon HUDs and lasting message HUDs on a view or, when none is given, on the
 * window lastWindow() finds. The one-argument success and error calls go through a timer to the
 * two-argument ones and end in show(), which sets the hiding time. showMessage() sets none, so its
 * caller ends it through the returned HUD or hideHUDForView().
 */
#include "base/ProgressHUDVQ.h"

#include "base/GWImageService.h"
#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"

#include <QApplication>

namespace {
constexpr int PauseBeforeShowMs = 300;
constexpr double IconSeconds = 0.7;
} // namespace

QWidget* ProgressHUDVQ::lastWindow()
{
    if (QWidget* key = platform::Application::shared().keyWindow())
        return key;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        // HUDs are skipped so that one HUD is not hung on another.
        if ((*it)->isVisible() && !qobject_cast<platform::ProgressHUD*>(*it))
            return *it;
    }
    return nullptr;
}

void ProgressHUDVQ::show(const QString& text, const QString& icon, QWidget* view)
{
    if (!view)
        view = lastWindow();
    if (!view)
        return;
    platform::ProgressHUD* hud = platform::ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
    const QImage image = GWImageService::imageNamed(icon);
    auto* imageView = new platform::ImageView(image);
    // A missing icon leaves an empty 37 by 37 view, so the text still has its HUD.
    imageView->resize(image.isNull() ? QSize(37, 37) : image.deviceIndependentSize().toSize());
    hud->setCustomView(imageView);
    hud->setMode(platform::ProgressHUD::Mode::CustomView);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, IconSeconds);
}

void ProgressHUDVQ::showSuccess(const QString& text, QWidget* view)
{
    show(text, QStringLiteral("success.png"), view);
}

void ProgressHUDVQ::showError(const QString& text, QWidget* view)
{
    show(text, QStringLiteral("error.png"), view);
}

void ProgressHUDVQ::showSuccess(const QString& text)
{
    // The null view is resolved when the timer fires, so the HUD lands on the window lastWindow()
    // finds then, not at the call. The text is captured by value to outlive the caller.
    platform::dispatchAfter(PauseBeforeShowMs, [text] { showSuccess(text, nullptr); });
}

void ProgressHUDVQ::showError(const QString& text)
{
    platform::dispatchAfter(PauseBeforeShowMs, [text] { showError(text, nullptr); });
}

platform::ProgressHUD* ProgressHUDVQ::showMessage(const QString& text, QWidget* view)
{
    if (!view)
        view = lastWindow();
    // Callers must allow for null: without a usable window there is no HUD.
    if (!view)
        return nullptr;
    platform::ProgressHUD* hud = platform::ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(true);
    return hud;
}

platform::ProgressHUD* ProgressHUDVQ::showMessage(const QString& text)
{
    return showMessage(text, nullptr);
}

void ProgressHUDVQ::hideHUDForView(QWidget* view)
{
    // The window is looked up anew, so a message shown without a view is matched here while
    // lastWindow() still gives the same window.
    platform::ProgressHUD::hideHUDForView(view ? view : lastWindow(), true);
}

void ProgressHUDVQ::hideHUD()
{
    hideHUDForView(nullptr);
}
