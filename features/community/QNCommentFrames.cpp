/*
 * Computes a comment row's rectangles in one pass: name, time and text stack downwards beside the
 * avatar, while the report word and the separator are placed from the right screen edge inwards,
 * each from the one before.
 */
#include "features/community/QNCommentFrames.h"

#include "base/GWImageService.h"
#include "base/QNStringTools.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <limits>

void QNCommentFrames::setComment(const QNComment& comment)
{
    m_comment = comment;
    const double W = platform::Screen::mainScreen().width();

    m_iconViewF = QRectF(17, 9, 44, 44);
    // 17 + 44 + 12 = 73, the left edge shared by name, time and text.
    const double textX = m_iconViewF.right() + 12;
    m_nameLabelF = QRectF(textX, 15, QNStringTools::sizeWithBigSmall(comment.user_name, NameFontSize).width(), 16);
    m_timeLabelF = QRectF(textX, m_nameLabelF.bottom() + 11,
                          QNStringTools::sizeWithBigSmall(comment.create_time, TimeFontSize).width(), 11);

    const QSizeF report = QNStringTools::sizeWithBigSmall(QStringLiteral("举报"), ReportFontSize);
    m_reportViewF = QRectF(W - 17 - report.width(), 14, report.width(), report.height());
    m_segViewF = QRectF(m_reportViewF.x() - 5 - 0.5, 14, 0.5, 14);
    const QSizeF icon = GWImageService::imageNamed(QStringLiteral("common_icon_good_normal")).deviceIndependentSize();
    // The button fills the space up to 5 before the separator, whatever its count. With W = 375,
    // an icon 15 wide and a report word 24 wide it runs from 273 to 323.5.
    const double likeX = W - 87 - icon.width();
    m_likeViewF = QRectF(likeX, 12, m_segViewF.x() - 5 - likeX, icon.height());

    const QSizeF content = QNStringTools::sizeWithfont(comment.content, platform::systemFont(ContentFontSize),
                                                       QSizeF(W - 17 - textX, std::numeric_limits<int>::max() / 2));
    m_contentLabelF = QRectF(textX, m_timeLabelF.bottom() + 13, content.width(), content.height());
    m_cellViewF = QRectF(0, 0, W, m_contentLabelF.bottom());
    // The 11 below the text belong to the row's height, not to the content view.
    m_cellHeight = m_contentLabelF.bottom() + 11;
}
