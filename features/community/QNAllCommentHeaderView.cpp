/*
 * Lays out a 70-point band as wide as the screen: a title over one line of small grey text. That
 * second line is two labels on the same spot, of which one is visible at a time. Each
 * headerViewWith… call refreshes the labels, shows the one it needs and hides the other, so the
 * calls may follow each other in any order. They return this same view, not a new one.
 */
#include "features/community/QNAllCommentHeaderView.h"

#include "features/community/QNCommunityStyle.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>

QNAllCommentHeaderView::QNAllCommentHeaderView(QWidget* parent)
    : QWidget(parent)
{
    const int W = platform::Screen::mainScreen().width();
    setGeometry(0, 0, W, 70);
    platform::ViewColors::setBackgroundColor(this, QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    m_titleLabel = QNCommunityStyle::label(this, 17, QStringLiteral("#111111"));
    m_dateLabel = QNCommunityStyle::label(this, 11, QStringLiteral("#999999"));
    m_fromLabel = QNCommunityStyle::label(this, 11, QStringLiteral("#999999"));
    m_titleLabel->setGeometry(17, 13, W - 34, 19);
    m_dateLabel->setGeometry(17, 39, W - 34, 11);
    m_fromLabel->setGeometry(17, 39, W - 34, 11);
    m_fromLabel->hide();
}

QNAllCommentHeaderView* QNAllCommentHeaderView::headerViewWithCommunity(const QNCommunity& community)
{
    m_community = community;
    m_titleLabel->setText(community.title);
    m_dateLabel->setText(community.date_publish);
    m_dateLabel->show();
    m_fromLabel->hide();
    return this;
}

QNAllCommentHeaderView* QNAllCommentHeaderView::headerViewWithInvestigation(const QNInvestigation& investigation)
{
    m_investigation = investigation;
    m_titleLabel->setText(investigation.title);
    m_fromLabel->setText(QStringLiteral("来源: %1").arg(investigation.vote_res));
    m_dateLabel->hide();
    m_fromLabel->show();
    return this;
}

QNAllCommentHeaderView* QNAllCommentHeaderView::headerViewWithTitle(const QString& title, const QString& subTitle)
{
    m_title = title;
    m_subTitle = subTitle;
    // An empty title leaves both label texts as they were, subtitle included, although m_title and
    // m_subTitle already hold the new values.
    if (!title.isEmpty()) {
        m_titleLabel->setText(title);
        m_dateLabel->setText(subTitle);
    }
    m_dateLabel->show();
    m_fromLabel->hide();
    return this;
}
