#pragma once

#include "platform/ScrollViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace platform {
class PageControl;
class ScrollView;
class Timer;
} // namespace platform

// An endless carousel: swipes go on forever in both directions and a timer advances one page
// per period, wrapping from the last page to the first. Only three page views exist at a time
// (previous, current, next), asked of the host through fetchContentViewAtIndex and rebuilt
// whenever a whole page has been passed; the carousel owns them. Page dots sit near the
// bottom right; a dark cover strip with a title can be shown along the bottom.
//
// The host sets the view block, then the count block (which builds the pages), then the tap
// block, before the first layout pass (the next turn of the event loop after creation): that
// pass sizes the dots for the count known then and, with one page or none, ends the timer.
// The timer keeps the carousel alive until endTimer() (or that layout pass) ends it, so hosts
// call endTimer() when their page goes away and pauseTimer()/startTimer() when it is covered
// or shown again.
class CycleScrollView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    using ContentViewAtIndex = std::function<QWidget*(int pageIndex)>;
    using PagesCount = std::function<int()>;
    using TapAction = std::function<void(int pageIndex)>;

    // A period that is not positive means no timer.
    CycleScrollView(const QRect& frame, double animationDuration, QWidget* parent = nullptr);
    ~CycleScrollView() override;

    // Calls the block once and keeps only its answer; a positive count builds the pages and
    // resumes the timer one period later.
    void setTotalPagesCount(const PagesCount& totalPagesCount);
    void setFetchContentViewAtIndex(ContentViewAtIndex fetch) { m_fetchContentViewAtIndex = std::move(fetch); }
    void setTapActionBlock(TapAction tap) { m_tapActionBlock = std::move(tap); }

    QString title() const { return m_title; }
    // Only stores the text: the label shows it at the next setShowCoverTitle().
    void setTitle(const QString& title) { m_title = title; }
    bool isShowCoverTitle() const { return m_showCoverTitle; }
    void setShowCoverTitle(bool show);

    void pauseTimer();
    // Resumes at once.
    void startTimer();
    // Ends the timer for good.
    void endTimer();

    // Shows the page (-1: the last, the count: the first; others out of range are ignored).
    void setCurrentPageIndex(int pageIndex);

    // -1 gives the last page, the page count gives 0, any other index is returned unchanged.
    int getValidNextPageIndexWithPageIndex(int pageIndex) const;

    int currentPageIndex() const { return m_currentPageIndex; }
    int totalPageCount() const { return m_totalPageCount; }
    double animationDuration() const { return m_animationDuration; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    QList<QWidget*> contentViews() const { return m_contentViews; }
    std::shared_ptr<platform::Timer> animationTimer() const { return m_animationTimer; }
    // Made in the first layout pass (or on first read).
    platform::PageControl* pageControl();
    QWidget* cover();
    QLabel* titleLabel();

    void configContentViews();
    void animationTimerDidFired();
    void contentViewTapAction();

    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    // Asks for a layout pass on the next turn of the event loop.
    void setNeedsLayout();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void layoutSubviews();

private:
    void setScrollViewContentDataSource();

    platform::ScrollView* m_scrollView = nullptr;
    int m_currentPageIndex = 0;
    int m_totalPageCount = 0;
    ContentViewAtIndex m_fetchContentViewAtIndex;
    TapAction m_tapActionBlock;
    bool m_showCoverTitle = false;
    QString m_title;
    QList<QWidget*> m_contentViews;
    QPointer<platform::PageControl> m_pageControl;
    QPointer<QWidget> m_cover;
    QPointer<QLabel> m_titleLabel;
    std::shared_ptr<platform::Timer> m_animationTimer;
    double m_animationDuration = 0;
    bool m_layoutPending = false;
};
