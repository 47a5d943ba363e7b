#include "app/AppMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

// The phone's families that pages name stand for the application's face: Chinese and Latin text
// in them is shaped in that one face, not in a fallback chain whose first face (DejaVu Sans)
// lacks the Chinese characters and whose CJK face is the Japanese one.
TEST(AppFonts, ThePhonesFamiliesShapeTextInTheApplicationsFace)
{
    const QFont before = QApplication::font();
    AppMain::installFonts();
    const QString face = QApplication::font().family();
    for (const QString& family : AppMain::phoneFontFamilies()) {
        QFont font(family);
        font.setPixelSize(14);
        QTextLayout layout(QStringLiteral("首页 发现 个人中心 Ab"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1) << qPrintable(family);
        EXPECT_EQ(runs.first().rawFont().familyName().toLower(), face.toLower()) << qPrintable(family);
    }
    for (const QString& family : AppMain::phoneFontFamilies())
        QFont::removeSubstitutions(family);
    QApplication::setFont(before);
}
