/*
 * Loads Qt's base catalogue for a fixed Chinese locale and hands it to the application, reporting
 * whether that worked.
 */
#include "app/AppTranslations.h"

#include "app/AppLogging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool AppTranslations::installQtTranslations(QCoreApplication* application)
{
    if (!application)
        return false;
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The base catalogue holds the dialogs, the standard buttons and the edit menus.
    auto* translator = new QTranslator(application);
    // Installation is tried only after a successful load. On success the application, as parent,
    // owns the translator; on failure it is deleted at once.
    const bool installed = translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && application->installTranslator(translator);
    if (!installed) {
        delete translator;
        qCWarning(lcApp) << "no Chinese translations of Qt in" << folder << "(package qt6-translations-l10n)";
    }
    return installed;
}
