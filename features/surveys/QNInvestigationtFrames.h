/*
 * Keeps one survey together with the rectangles its card needs, so that a list can ask for sizes
 * without working them out again. setInvestigation fills them in one go and the getters just read
 * them.
 */
#pragma once

#include "services/station/QNInvestigation.h"

#include <QRectF>

// The layout of one survey card, computed from the screen width once its survey is set.
class QNInvestigationtFrames {
public:
    const QNInvestigation& investigation() const { return m_investigation; }
    // Reads the screen width at the moment of the call; after a width change it has to be called
    // again.
    void setInvestigation(const QNInvestigation& investigation);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF imageViewF() const { return m_imageViewF; }
    QRectF statusLabelF() const { return m_statusLabelF; }
    QRectF titleBgViewF() const { return m_titleBgViewF; }
    QRectF titleLabelF() const { return m_titleLabelF; }
    QRectF buttomViewF() const { return m_buttomViewF; }
    QRectF voteResLabelF() const { return m_voteResLabelF; }
    QRectF voteNumLabelF() const { return m_voteNumLabelF; }
    double cellHeight() const { return m_cellHeight; }

private:
    QNInvestigation m_investigation;
    QRectF m_cellViewF;
    QRectF m_imageViewF;
    QRectF m_statusLabelF;
    QRectF m_titleBgViewF;
    QRectF m_titleLabelF;
    QRectF m_buttomViewF;
    QRectF m_voteResLabelF;
    QRectF m_voteNumLabelF;
    // Stays 0 until a survey is set.
    double m_cellHeight = 0;
};
