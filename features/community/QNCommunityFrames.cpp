/*
 * Computes the frames of a report card from top to bottom, each part placed from the bottom edge
 * of the one above. setCommunity starts it: setupViewFrame lays out the inside of the card, then
 * setupTopViewFrame wraps the card and the row around the result. Frames inside the card are
 * relative to the card, not to the row.
 */
#include "features/community/QNCommunityFrames.h"

#include "base/QNStringTools.h"
#include "features/community/QNParagraphLabel.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <cmath>

QSizeF QNCommunityFrames::photoSize()
{
    // The 50 is 2 × 7 beside the card, 2 × 10 inside it and two gaps of 8. A 320 wide screen gives
    // photos of 90 by 67.
    const double w = (platform::Screen::mainScreen().width() - 50) / 3.0;
    return QSizeF(w, w / 90 * 67);
}

QSizeF QNCommunityFrames::photosViewSizeWithCount(int count)
{
    if (count < 1)
        return {};
    const QSizeF photo = photoSize();
    const int columns = photoColumns(count);
    const int used = std::min(columns, count);
    // Division rounded up: 5 photos in 3 columns make (5 + 2) / 3 = 2 rows, so 286 by 142 at width
    // 320.
    const int rows = (count + columns - 1) / columns;
    return QSizeF(used * photo.width() + (used - 1) * PhotoGap, rows * photo.height() + (rows - 1) * PhotoGap);
}

void QNCommunityFrames::setCommunity(const QNCommunity& community)
{
    m_community = community;
    setupTopViewFrame();
}

void QNCommunityFrames::setupTopViewFrame()
{
    // Must run first, as the card's height is read from m_originalViewF.
    setupViewFrame();
    const double W = platform::Screen::mainScreen().width();
    m_cellViewF = QRectF(7, 9, W - 14, m_originalViewF.bottom());
    m_cellHeight = m_cellViewF.bottom();
}

void QNCommunityFrames::setupViewFrame()
{
    const double W = platform::Screen::mainScreen().width();
    m_iconViewF = QRectF(10, 10, 44, 44);
    const double textX = m_iconViewF.right() + 12;
    m_nameLabelF = QRectF(textX, 16, QNStringTools::sizeWithBigSmall(m_community.user_name, 16).width(), 16);
    m_timeLabelF = QRectF(textX, m_nameLabelF.bottom() + 10,
                          QNStringTools::sizeWithBigSmall(m_community.date_publish, 11).width(), 11);
    m_commentLabelF = QRectF(W - 35 - 14 - 18, 26, 50, 18);
    m_segViewF = QRectF(7, m_iconViewF.bottom() + 8, W - 28, 0.5);
    const QSizeF content = QNParagraphLabel::sizeThatFits(m_community.content, platform::systemFont(ContentFontSize),
                                                          ContentLineSpacing, W - 34);
    m_contentLabelF = QRectF(10, m_segViewF.bottom() + 12, content.width(), content.height());
    double end = m_contentLabelF.bottom();
    // Cleared first so that a report without pictures does not keep the grid of the one set
    // before.
    m_originalPhotosViewF = QRectF();
    if (!m_community.previews.isEmpty()) {
        m_originalPhotosViewF =
            QRectF(QPointF(10, end + 11), photosViewSizeWithCount(int(m_community.previews.size())));
        end = m_originalPhotosViewF.bottom();
    }
    m_originalViewF = QRectF(0, 0, W - 14, end + 13);
}
