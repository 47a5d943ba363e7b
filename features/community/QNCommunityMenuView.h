#pragma once

#include "features/community/QNCommunityMenuViewDelegate.h"
#include "platform/ScrollView.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNColumn.h"

#include <QLabel>
#include <QList>
#include <QPointer>

// The column menu above the community's pages: one tab per column in slots of a quarter of the
// strip at most (a name wider than its slot makes its tab the name's width + 8), the chosen tab
// red with an underline. From the fifth column on the strip scrolls sideways: choosing the first
// tab shows its start, the last its end, the second-to-last scrolls by the tabs past the fourth
// slot, and any other keeps the chosen tab in view. A tab tap or a change of currentPage moves
// the choice (0.25 s) and tells the observer.
class QNCommunityMenuView : public platform::ScrollView {
    Q_OBJECT
public:
    static constexpr double MoveSeconds = 0.25;

    explicit QNCommunityMenuView(const QRect& frame, QWidget* parent = nullptr);
    ~QNCommunityMenuView() override;

    qint64 numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(qint64 pages) { m_numberOfPages = pages; }
    qint64 currentPage() const { return m_currentPage; }
    // Changes the choice; a new value below numberOfPages moves it.
    void setCurrentPage(qint64 page);

    QNCommunityMenuViewDelegate* myDelegate() const { return m_delegate.get(); }
    void setMyDelegate(QNCommunityMenuViewDelegate* delegate) { m_delegate.set(delegate); }

    QWidget* lineView() const { return m_lineView; }
    QWidget* segView() const { return m_segView; }
    // The tabs, in column order (tag = index).
    QList<QLabel*> tabs() const;
    static bool isHighlighted(const QLabel* tab);

    // Rebuilds the tabs for the columns and chooses the first; no columns, no tabs.
    void reloadDataSource(const QList<QNColumn>& columns);
    // Shows the current choice and tells the observer.
    void move();
    // A tap at a point of the strip's content.
    void tapAction(const QPointF& contentPoint);
    // Snaps the strip to a slot at the end of a drag (nothing calls it: the strip is not its
    // own scroll delegate).
    void scrollViewDidEndDragging(bool decelerate);

protected:
    void tapped(const QPointF& contentPoint) override;

private:
    void setHighlighted(QLabel* tab, bool highlighted);
    QWidget* addHairline(double width);

    qint64 m_numberOfPages = 0;
    qint64 m_currentPage = 0;
    platform::WeakDelegate<QNCommunityMenuViewDelegate> m_delegate;
    QPointer<QWidget> m_lineView;
    QPointer<QWidget> m_segView;
    QList<QPointer<QLabel>> m_tabs;
};
