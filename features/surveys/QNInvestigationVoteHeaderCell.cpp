/*
 * Fills and lays out the head row of a survey's vote page. The constructor only creates the
 * widgets; setContent stores the survey, sets the texts and then runs layoutSubviews, which works
 * out positions and colours from the stored survey and from the label texts. The static
 * heightWithContent adds up the same vertical distances without a cell, so a change to the spacing
 * or fonts in one has to be made in the other.
 */
#include "features/surveys/QNInvestigationVoteHeaderCell.h"

#include "base/QNImageExtension.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/WebAddress.h"

#include <QFontMetricsF>

namespace qnvoteheadercell {

QLabel* headLabel(QWidget* parent, int size, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(size, bold));
    return label;
}

} // namespace qnvoteheadercell

using qnvoteheadercell::headLabel;

QNInvestigationVoteHeaderCell::QNInvestigationVoteHeaderCell(Style style, const QString& reuseIdentifier,
                                                             QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    QWidget* content = contentView();
    m_picture = new platform::ImageView(content);
    m_picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_statusLabel = headLabel(content, 13);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel = headLabel(content, 16, true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: rgba(0, 0, 0, 128);"));
    m_kindLabel = headLabel(content, 12);
    m_kindLabel->setAlignment(Qt::AlignCenter);
    m_voterLabel = headLabel(content, 12);
    m_voterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_voterLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    m_sourceLabel = headLabel(content, 12);
    m_sourceLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    m_line = new QWidget(content);
    m_line->setStyleSheet(QStringLiteral("background: #DEDEDE;"));
    m_description = new QNLineSpacedLabel(content);
    m_description->setTextFont(platform::systemFont(16));
    m_description->setTextColor(QColor(0x33, 0x33, 0x33));
}

// The 30 and 24 cover everything around the description: 42 from the picture's bottom to the text
// (6 + 18 + 4.8 + 1.2 + 12) and 12 left free below it. On a screen 375 wide the picture takes
// 210.9, so the row is the text height plus 264.9. The font size 16 and the width w - 24 must
// match those of the description label, or the text is cut off or leaves a gap. Without a survey
// the row has no height.
double QNInvestigationVoteHeaderCell::heightWithContent(const std::optional<QNInvestigationVoteModel>& survey)
{
    if (!survey)
        return 0;
    const double w = platform::Screen::mainScreen().width();
    return QNLineSpacedLabel::fittedHeight(survey->contentText(), platform::systemFont(16), w - 24) + w * 9 / 16 + 30
        + 24;
}

void QNInvestigationVoteHeaderCell::setContent(const QNInvestigationVoteModel& survey)
{
    m_survey = survey;
    m_picture->setImageWithURL(QUrl(platform::WebAddress::percentEscaped(survey.imgRelText())),
                               QNImageExtension::imageWithName(QStringLiteral("default")),
                               platform::ImageLoader::RefreshCached);
    m_statusLabel->setText(survey.statusText());
    m_titleLabel->setText(survey.titleText());
    m_titleLabel->setIndent(12);
    m_kindLabel->setText(survey.type.integerValue() % 2 == 0 ? QStringLiteral("单选") : QStringLiteral("多选"));
    m_voterLabel->setText(QStringLiteral("投票人数：%1").arg(survey.voteNumText()));
    m_sourceLabel->setText(QStringLiteral("来源：%1").arg(survey.voteResText()));
    m_description->setText(survey.contentText());
    // Laid out directly because the voter width and the status colour are derived from the texts
    // just set; a reused cell would otherwise keep the values of its previous survey.
    layoutSubviews();
}

void QNInvestigationVoteHeaderCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // A layout pass can come before the first setContent, when there is no survey to take the
    // kind's colour from.
    if (!m_survey || !m_picture)
        return;
    const double w = platform::Screen::mainScreen().width();
    const double c = contentView()->width();
    // The picture is 16:9 across the screen, and every row below it is placed relative to this
    // edge.
    const double pictureBottom = w * 9 / 16;
    m_picture->setGeometry(QRectF(0, 0, w, pictureBottom).toRect());
    m_statusLabel->setGeometry(0, 12, 54, 24);
    // The colour follows the label's text, not a field of the survey: exactly "进行中" (in progress)
    // gives the teal background, any other wording the grey one. A change of that wording must be
    // made here too.
    m_statusLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: %1;")
                                     .arg(m_statusLabel->text() == QStringLiteral("进行中")
                                              ? QStringLiteral("#3FBFC5")
                                              : QStringLiteral("#8E8E8E")));
    m_titleLabel->setGeometry(QRectF(0, pictureBottom - 32, w, 32).toRect());
    const QString kindColour =
        m_survey->type.integerValue() != 0 ? QStringLiteral("#73B2EC") : QStringLiteral("#599B66");
    m_kindLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: 1.2px solid %1; "
                                              "border-radius: 3px;")
                                   .arg(kindColour));
    m_kindLabel->setGeometry(QRectF(12, pictureBottom + 6, 32, 18).toRect());
    // The width is rounded up so that a fraction of a pixel does not clip the last character, and
    // capped at 100 so that a long count leaves room for the source.
    const double voterWidth =
        std::min(100.0, std::ceil(QFontMetricsF(m_voterLabel->font()).horizontalAdvance(m_voterLabel->text())));
    const QRectF voter(c - 12 - voterWidth, pictureBottom + 6, voterWidth, 18);
    m_voterLabel->setGeometry(voter.toRect());
    // The source starts 9 after the kind box (12 + 32 + 9 = 53) and ends 9 before the voter count.
    // With a content width of 375 and a voter label of 100, the voter label starts at 263 and the
    // source gets 263 - 53 - 9 = 201.
    const double sourceX = 12 + 32 + 9;
    m_sourceLabel->setGeometry(QRectF(sourceX, pictureBottom + 6, voter.x() - sourceX - 9, 18).toRect());
    const double lineY = pictureBottom + 6 + 18 + 4.8;
    // toAlignedRect grows outward to whole pixels, so the 1.2 high line keeps its full thickness
    // wherever its fractional position falls.
    m_line->setGeometry(QRectF(10, lineY, w - 20, 1.2).toAlignedRect());
    // The height is measured at the screen width less 24, as in heightWithContent, so the text
    // fills just the space reserved for it.
    m_description->setGeometry(
        QRectF(12, lineY + 1.2 + 12, c - 24, m_description->fittedHeight(w - 24)).toAlignedRect());
}
