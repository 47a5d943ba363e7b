// Qt's own texts (the desktop file dialog of the pickers) in Chinese, whatever the desktop's locale.
#include "app/AppTranslations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(AppTranslations, QtsOwnDialogsSpeakChinese)
{
    // Nothing may have installed a translator before this point: with the source text already
    // replaced, the later comparison would not show that the install call did it.
    ASSERT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    ASSERT_TRUE(AppTranslations::installQtTranslations(QCoreApplication::instance()));
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // Both texts were read into locals first, because this loop takes the translators out again so
    // that later tests in the process see untranslated texts.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    EXPECT_EQ(lookIn, QStringLiteral("查找范围："));
    EXPECT_EQ(cancel, QStringLiteral("取消"));
}
