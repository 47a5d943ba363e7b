/*
 * Computes a report card's rectangles from top to bottom, each placed below the one before, and
 * ends with the row height. Setting a report recomputes everything, so report and rectangles stay
 * in step. Apart from the card's own rectangle, which is relative to the row, positions are
 * relative to the card, whose width is the screen's less 14.
 */
#include "features/community/QNMyCommunityFrames.h"

#include "base/QNStringTools.h"
#include "features/community/QNCommunityFrames.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <limits>

QSizeF QNMyCommunityFrames::photosViewSizeWithCount(int count)
{
    return QNCommunityFrames::photosViewSizeWithCount(count);
}

void QNMyCommunityFrames::setMyCommunity(const QNCommunity& community)
{
    m_myCommunity = community;
    setupViewFrame();
}

void QNMyCommunityFrames::setupCellViewFrame()
{
    const double W = platform::Screen::mainScreen().width();
    // Measured in upper case because the card shows it that way.
    m_categoryLabelF = QRectF(9, 16, QNStringTools::sizeWithBigSmall(m_myCommunity.category.toUpper(), 16).width(), 16);
    m_timeLabelF = QRectF(9, m_categoryLabelF.bottom() + 11,
                          QNStringTools::sizeWithBigSmall(m_myCommunity.date_publish, 11).width(), 11);
    // On a 375 wide screen the badge starts at 299 and ends at 349, 12 short of the 361 wide
    // card's right edge.
    m_approveButtonF = QRectF(W - 50 - 12 - 14, 20, 50, 22);
    m_segViewF = QRectF(8, m_timeLabelF.bottom() + 16, W - 16 - 14, 0.5);
}

void QNMyCommunityFrames::setupViewFrame()
{
    // Has to come first: the text below is placed from the separator's bottom.
    setupCellViewFrame();
    const double W = platform::Screen::mainScreen().width();
    // The width leaves 9 on both sides of the card; the huge height lets the text grow to as many
    // lines as it needs.
    const QSizeF content = QNStringTools::sizeWithfont(m_myCommunity.content, platform::systemFont(ContentFontSize),
                                                       QSizeF(W - 18 - 14, std::numeric_limits<int>::max() / 2));
    m_contentLabelF = QRectF(9, m_segViewF.bottom() + 12, content.width(), content.height());
    double end = m_contentLabelF.bottom();
    // Cleared so that a report without photos does not keep the grid of one set earlier.
    m_originalPhotosViewF = QRectF();
    if (!m_myCommunity.previews.isEmpty()) {
        m_originalPhotosViewF =
            QRectF(QPointF(9, end + 11), photosViewSizeWithCount(int(m_myCommunity.previews.size())));
        end = m_originalPhotosViewF.bottom();
    }
    m_originalViewF = QRectF(0, 0, W - 14, end + 13);
    m_cellViewF = QRectF(7, 9, W - 14, m_originalViewF.height());
    // With the separator at 70, text 40 high and no photos, the text ends at 122.5, the card is
    // 135.5 high and, starting at 9, ends at 144.5.
    m_cellHeight = m_cellViewF.bottom();
}
