#pragma once

#include "services/station/QNComment.h"

#include <QRectF>

// The layout of one comment row, computed from the screen width when the comment is set; every
// text is measured then, so a list answers heights and places rows without measuring again.
// The comment itself may change later (praise state and count) without changing the layout.
class QNCommentFrames {
public:
    QNCommentFrames() = default;
    explicit QNCommentFrames(const QNComment& comment) { setComment(comment); }

    const QNComment& comment() const { return m_comment; }
    // The row's comment, for changes that keep the layout (praise).
    QNComment& comment() { return m_comment; }
    void setComment(const QNComment& comment);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF iconViewF() const { return m_iconViewF; }
    QRectF nameLabelF() const { return m_nameLabelF; }
    QRectF timeLabelF() const { return m_timeLabelF; }
    QRectF likeViewF() const { return m_likeViewF; }
    QRectF segViewF() const { return m_segViewF; }
    QRectF reportViewF() const { return m_reportViewF; }
    QRectF contentLabelF() const { return m_contentLabelF; }
    double cellHeight() const { return m_cellHeight; }

    static constexpr int NameFontSize = 16;
    static constexpr int TimeFontSize = 11;
    static constexpr int ReportFontSize = 12;
    static constexpr int ContentFontSize = 15;

private:
    QNComment m_comment;
    QRectF m_cellViewF;
    QRectF m_iconViewF;
    QRectF m_nameLabelF;
    QRectF m_timeLabelF;
    QRectF m_likeViewF;
    QRectF m_segViewF;
    QRectF m_reportViewF;
    QRectF m_contentLabelF;
    double m_cellHeight = 0;
};
