#pragma once

#include "services/station/QNCommunity.h"
#include "services/station/QNInvestigation.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <optional>

// The table header of the all-comments page (W × 70): the item's title and, beneath it, the
// report's publication time, the survey's source ("来源: …") or the subtitle the host gave.
class QNAllCommentHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit QNAllCommentHeaderView(QWidget* parent = nullptr);

    QNAllCommentHeaderView* headerViewWithCommunity(const QNCommunity& community);
    QNAllCommentHeaderView* headerViewWithInvestigation(const QNInvestigation& investigation);
    QNAllCommentHeaderView* headerViewWithTitle(const QString& title, const QString& subTitle);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* fromLabel() const { return m_fromLabel; }

private:
    std::optional<QNCommunity> m_community;
    std::optional<QNInvestigation> m_investigation;
    QString m_title;
    QString m_subTitle;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_fromLabel;
};
