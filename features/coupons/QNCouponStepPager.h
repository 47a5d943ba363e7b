#pragma once

#include "platform/ScrollViewDelegate.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace platform {
class PageControl;
class ScrollView;
} // namespace platform

// The step strip under a route map: a paging scroller of one text page per step over a page
// control of one dot per step (others light grey, the current one red). Scrolling shows the
// step whose page is nearest (halves away from zero) as stepShown() when it changes or when the
// offset lands on a page; a page outside the steps, and any scroll before the scroller has a
// width, is ignored. The dots scroll to their page without animation.
class QNCouponStepPager : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int PageControlHeight = 16;

    QNCouponStepPager(int scrollerHeight, QWidget* parent = nullptr);

    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::PageControl* pageControl() const { return m_pageControl; }
    int scrollerHeight() const { return m_scrollerHeight; }

    // Lays the pages out again (the page control keeps its page).
    void setStepTexts(const QStringList& texts);
    QStringList stepTexts() const { return m_texts; }

    // The text as it fits a page of the size in the font: when it is taller, each later line
    // keeps one line and the first takes the rest, each ending in "…" where it is cut.
    static QString fittedText(const QString& text, const QFont& font, double width, double height);

    void pageValueChanged();
    // ScrollViewDelegate
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

signals:
    void stepShown(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPages();

    platform::ScrollView* m_scrollView = nullptr;
    platform::PageControl* m_pageControl = nullptr;
    int m_scrollerHeight = 0;
    QStringList m_texts;
};
