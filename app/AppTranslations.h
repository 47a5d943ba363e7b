#pragma once

class QCoreApplication;

// Qt's own texts (the desktop file dialog of the pickers, standard buttons, context menus) in
// the application's language, Simplified Chinese, whatever the desktop's locale, from the
// translations the system's Qt ships.
class AppTranslations {
public:
    // Installs them on the application; false when the system has none.
    static bool installQtTranslations(QCoreApplication* application);
};
