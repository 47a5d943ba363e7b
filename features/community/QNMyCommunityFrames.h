#pragma once

#include "services/station/QNCommunity.h"

#include <QRectF>
#include <QSizeF>

// The layout of one card of the user's own reports, computed once from the screen width when the
// report is set: the column name (upper case), the time, the review badge, a separator, the text
// and the photo grid of the column lists' rule.
class QNMyCommunityFrames {
public:
    QNMyCommunityFrames() = default;
    explicit QNMyCommunityFrames(const QNCommunity& community) { setMyCommunity(community); }

    const QNCommunity& myCommunity() const { return m_myCommunity; }
    void setMyCommunity(const QNCommunity& community);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF originalViewF() const { return m_originalViewF; }
    QRectF categoryLabelF() const { return m_categoryLabelF; }
    QRectF timeLabelF() const { return m_timeLabelF; }
    QRectF approveButtonF() const { return m_approveButtonF; }
    QRectF segViewF() const { return m_segViewF; }
    QRectF contentLabelF() const { return m_contentLabelF; }
    QRectF originalPhotosViewF() const { return m_originalPhotosViewF; }
    double cellHeight() const { return m_cellHeight; }

    static QSizeF photosViewSizeWithCount(int count);

    static constexpr int ContentFontSize = 14;

private:
    void setupViewFrame();
    void setupCellViewFrame();

    QNCommunity m_myCommunity;
    QRectF m_cellViewF;
    QRectF m_originalViewF;
    QRectF m_categoryLabelF;
    QRectF m_timeLabelF;
    QRectF m_approveButtonF;
    QRectF m_segViewF;
    QRectF m_contentLabelF;
    QRectF m_originalPhotosViewF;
    double m_cellHeight = 0;
};
