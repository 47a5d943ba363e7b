#pragma once

#include <QString>

class QWidget;

namespace platform {
class ProgressHUD;
}

// Success, error and message HUDs; no view means the application's last window.
class ProgressHUDVQ {
public:
    // A HUD with the text and the icon file, gone after 0.7 seconds.
    static void show(const QString& text, const QString& icon, QWidget* view);
    static void showSuccess(const QString& text, QWidget* view);
    static void showError(const QString& text, QWidget* view);
    // The same on the last window, 0.3 seconds later; the caller never waits.
    static void showSuccess(const QString& text);
    static void showError(const QString& text);
    // A spinner HUD with the text over a dimmed view, removed once hidden; stays until hidden.
    static platform::ProgressHUD* showMessage(const QString& text, QWidget* view);
    static platform::ProgressHUD* showMessage(const QString& text);
    static void hideHUDForView(QWidget* view);
    static void hideHUD();

    static QWidget* lastWindow();
};
