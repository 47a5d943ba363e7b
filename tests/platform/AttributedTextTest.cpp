// Attributed text measured at a width: line spacing between lines only, wrapping, the first-line
// indent, a bold run and a link run that a click on the label reports.
#include "platform/AttributedText.h"
#include "platform/AttributedLabel.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

TEST(AttributedText, HeightGrowsByLineSpacingBetweenLinesAndByIndent)
{
    const QFont font = platform::systemFont(16);
    EXPECT_EQ(platform::AttributedText().heightForWidth(100), 0);

    const platform::AttributedText oneLine(QStringLiteral("店铺信息"), font, Qt::black, 4);
    // The height of one line without any spacing, used as the unit for the sums below.
    const int lineHeight = platform::AttributedText(QStringLiteral("店铺信息"), font, Qt::black).heightForWidth(300);
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(oneLine.heightForWidth(300), lineHeight); // no spacing under a single line

    const QString long_ = QString(QStringLiteral("优惠券详情")).repeated(12);
    const platform::AttributedText spaced(long_, font, Qt::black, 4);
    const int lines = spaced.lineCountForWidth(200);
    // With a single line there would be no gap, and the spacing would not be tested.
    ASSERT_GT(lines, 2);
    // Three lines, for example, make 3 * lineHeight + 2 * 4, as the last line has no spacing under
    // it. The tolerance of one pixel per line allows for rounding.
    EXPECT_NEAR(spaced.heightForWidth(200), lines * lineHeight + (lines - 1) * 4, lines);
    EXPECT_GT(spaced.heightForWidth(150), spaced.heightForWidth(300));

    platform::AttributedText indented = spaced;
    // Leaves 10 of the 200 for the first line, so the text can't need fewer lines than before. The
    // indent also counts when two texts are compared.
    indented.setFirstLineHeadIndent(190);
    EXPECT_GE(indented.lineCountForWidth(200), lines);
    EXPECT_FALSE(indented == spaced);
}

TEST(AttributedText, RunsKeepTheirFontsAndLinksReachTheLabel)
{
    platform::AttributedText text;
    text.append(QStringLiteral("验证码：    "), platform::systemFont(16), QColor("#333333"));
    text.append(QStringLiteral("123456"), platform::systemFont(16, true), QColor("#333333"));
    text.append(QStringLiteral("  详情"), platform::systemFont(16), Qt::blue, QStringLiteral("http://example.test/d"));
    ASSERT_EQ(text.runs().size(), 3);
    EXPECT_TRUE(text.runs().at(1).font.bold());
    EXPECT_EQ(text.string(), QStringLiteral("验证码：    123456  详情"));

    platform::AttributedLabel label;
    // The label is exactly as high as the text, so half its height falls on the line of text.
    label.resize(375, text.heightForWidth(375));
    label.setAttributedText(text);
    label.show();
    QSignalSpy links(&label, &platform::AttributedLabel::linkActivated);
    // Lies in the first run, which has no link, so nothing may be signalled.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, label.height() / 2));
    EXPECT_TRUE(links.isEmpty());
    // The end of the first link character, 详, in the middle of 详情. The regular text measured here
    // joins the first run with the start of the third, four spaces and two; the bold digits are
    // measured in their own font, as their width may differ.
    const qreal linkX = QFontMetricsF(platform::systemFont(16, true)).horizontalAdvance(QStringLiteral("123456"))
        + QFontMetricsF(platform::systemFont(16)).horizontalAdvance(QStringLiteral("验证码：      详"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(int(linkX), label.height() / 2));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.first().first().toString(), QStringLiteral("http://example.test/d"));
}
