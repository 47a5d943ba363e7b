/*
 * Works out the rectangles of a survey card from the screen width alone; the survey is just
 * stored. At width 320 the image is 306 by 156 and the bottom strip 30, so the card is 186 high.
 */
#include "features/surveys/QNInvestigationtFrames.h"

#include "platform/Screen.h"

void QNInvestigationtFrames::setInvestigation(const QNInvestigation& investigation)
{
    m_investigation = investigation;
    const double w = platform::Screen::mainScreen().width();
    const double cw = w - 14;
    const double ph = w * 10 / 16 - 44;
    m_cellViewF = QRectF(7, 10, cw, w * 10 / 16 - 14);
    m_imageViewF = QRectF(0, 0, cw, ph);
    m_statusLabelF = QRectF(0, 8, 54, 24);
    m_titleBgViewF = QRectF(0, ph - 29, cw, 29);
    m_titleLabelF = QRectF(7, ph - 29, cw, 29);
    m_buttomViewF = QRectF(0, ph, cw, 30);
    m_voteResLabelF = QRectF(8, 0, cw * 0.6, 30);
    m_voteNumLabelF = QRectF(cw * 0.6, 0, cw - cw * 0.6, 30);
    // The card's lower edge includes its top offset of 10: 10 + 186 = 196 at width 320.
    m_cellHeight = m_cellViewF.bottom();
}
