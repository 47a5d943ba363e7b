/*
 * Lays out a news row with a picture at the left and the text in a column beside it. Filling runs
 * in a fixed order: the base fills the labels, the picture starts loading, then the layout places
 * everything. The layout works top down, measuring each frame from those placed before it. The
 * row's height is computed separately from the item alone, so a change of spacing belongs in both
 * places.
 */
#include "features/web-news/ZRMainConRightOneImageViewCell.h"

#include "platform/ImageView.h"
#include "platform/TextAttributes.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextLayout>

#include <algorithm>

namespace {

// The text as at most two lines of the font at the width, the second cut with an ellipsis when
// more would follow.
QString rightOneImageTwoLines(const QString& text, const QFont& font, double width)
{
    // The third line is only a sign that the second must be cut. textStart() counts in the whole
    // text: with lines starting at 0, 12 and 25, the first 12 characters stay and all from 12 on
    // is elided to one width.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < 3; line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    if (lines.size() <= 2)
        return text;
    const int secondStart = lines[1].textStart();
    const QString rest = text.mid(secondStart);
    return text.left(secondStart) + QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
}

} // namespace

ZRMainConRightOneImageViewCell::ZRMainConRightOneImageViewCell(Style style, const QString& reuseIdentifier,
                                                               QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
    m_conRightImageView = createImageViewWithFrame(QRectF(0, 0, designFraction(100), designFraction(70)));
}

double ZRMainConRightOneImageViewCell::columnWidth()
{
    // On a 320-point screen W is 292, which leaves 292 − 100 − 9 = 183.
    return contentWidth() - designFraction(100) - designFraction(9);
}

double ZRMainConRightOneImageViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    // Without a source the −7 takes back the gap that heightForTitleAndChannels() ends with; with
    // one, 12 is the height of its line.
    const QString title = item.newsInfoDetail ? item.newsInfoDetail->title : QString();
    const double text =
        heightForTitleAndChannels(title, item.subtitle, columnWidth()) + (item.source_name.isEmpty() ? -7 : 12) + 14;
    // A short text never makes the row lower than the picture with 14 above and below it: 98 when
    // W is 292.
    return std::max(text, designFraction(70) + 28);
}

void ZRMainConRightOneImageViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    ZRInfoListTableViewCell::configureCellWithData(item);
    loadPictures({m_conRightImageView});
    layoutInfoCellSubviews();
}

void ZRMainConRightOneImageViewCell::layoutInfoCellSubviews()
{
    ZRInfoListTableViewCell::layoutInfoCellSubviews();
    setFrame(m_conRightImageView, QRectF(14, 14, designFraction(100), designFraction(70)));
    const double x0 = rightOf(m_conRightImageView) + designFraction(9);
    const double column = columnWidth();

    setFrame(titleLabel(), QRectF(x0, 14, column, heightForTitle(titleLabel()->text(), column, newsTitleFont())));
    // Read from the item, since the label holds the cut text after the first layout and a later
    // one must measure the whole.
    const QString subtitle = voInfo() ? voInfo()->subtitle : QString();
    if (!subtitle.isEmpty()) {
        const double height = heightForTitle(subtitle, column, platform::systemFont(12));
        setFrame(subtitleLabel(), QRectF(x0, bottomOf(titleLabel()) + 2, column, height + 4));
        subtitleLabel()->setText(rightOneImageTwoLines(subtitle, subtitleLabel()->font(), column));
    } else {
        setFrame(subtitleLabel(), QRectF(x0, bottomOf(titleLabel()), 0, 0));
    }

    const bool onTop = voInfo() && voInfo()->is_top.toInt() == 1;
    // Off the top the marker has no width, so the source starts at the column's edge instead of 10
    // points further in.
    setFrame(isTopImageView(), onTop ? QRectF(x0, bottomOf(subtitleLabel()) + 7, 10, 10) : QRectF(x0, 0, 0, 0));
    const QString source = originLabel()->text();
    if (source.isEmpty())
        setFrame(originLabel(), QRectF(rightOf(isTopImageView()), bottomOf(subtitleLabel()), 0, 0));
    else
        setFrame(originLabel(),
                 QRectF(rightOf(isTopImageView()), bottomOf(subtitleLabel()) + 7, widthOfText(source), 12));

    const QRectF origin = frameOf(originLabel());
    // With tags 30 and 24 wide and a start at 123, the second begins at 123 + 30 + 8 = 161.
    double x = origin.left();
    for (QLabel* tag : tagLabelArray()) {
        setFrame(tag, QRectF(x, origin.top(), widthOfText(tag->text()), 12));
        x = rightOf(tag) + 8;
    }
    const double countWidth = widthOfText(visitCountLabel()->text());
    setFrame(visitCountLabel(), QRectF(screenWidth() - 14 - countWidth, origin.top(), countWidth, 12));

    // The lower of picture and source line decides. A picture ending at 84 puts the line at 97.5
    // to 98, the bottom of the lowest row.
    const double above = std::max(bottomOf(m_conRightImageView), origin.bottom());
    setFrame(lineImageView(), QRectF(14, above + 14 - 0.5, contentWidth(), 0.5));
}
