#pragma once

#include "services/station/QNCommunity.h"

#include <QRectF>
#include <QSizeF>

// The layout of one report card of the column lists, computed once from the screen width when
// the report is set: the card inside its row, the avatar, name, time, comment count, separator,
// text (14 points, 7 between lines) and the photo grid below it when the report has pictures.
class QNCommunityFrames {
public:
    QNCommunityFrames() = default;
    explicit QNCommunityFrames(const QNCommunity& community) { setCommunity(community); }

    const QNCommunity& community() const { return m_community; }
    void setCommunity(const QNCommunity& community);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF originalViewF() const { return m_originalViewF; }
    QRectF iconViewF() const { return m_iconViewF; }
    QRectF nameLabelF() const { return m_nameLabelF; }
    QRectF timeLabelF() const { return m_timeLabelF; }
    QRectF commentLabelF() const { return m_commentLabelF; }
    QRectF segViewF() const { return m_segViewF; }
    QRectF contentLabelF() const { return m_contentLabelF; }
    QRectF originalPhotosViewF() const { return m_originalPhotosViewF; }
    double cellHeight() const { return m_cellHeight; }

    // The photo grid of n photos (n ≥ 1): three columns of (W − 50) / 3 by 67/90 of that, two
    // when n is 4, 8 points apart.
    static QSizeF photosViewSizeWithCount(int count);
    // One photo of the grid.
    static QSizeF photoSize();
    // Columns of the grid for n photos.
    static int photoColumns(int count) { return count == 4 ? 2 : 3; }

    static constexpr int ContentFontSize = 14;
    static constexpr double ContentLineSpacing = 7;
    static constexpr double PhotoGap = 8;

private:
    void setupViewFrame();
    void setupTopViewFrame();

    QNCommunity m_community;
    QRectF m_cellViewF;
    QRectF m_originalViewF;
    QRectF m_iconViewF;
    QRectF m_nameLabelF;
    QRectF m_timeLabelF;
    QRectF m_commentLabelF;
    QRectF m_segViewF;
    QRectF m_contentLabelF;
    QRectF m_originalPhotosViewF;
    double m_cellHeight = 0;
};
