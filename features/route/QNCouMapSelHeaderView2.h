/*
 * Declares the route page's header widget, which shows the two trip ends, the swap button and the
 * route-kind menu. The page hands in both annotations, the chosen kind and the sort order, then
 * calls layoutSubviews, as QNMapRouteLineController does before installing the header in its
 * table. Results travel back by two routes: the delegate hears about taps and menu choices, while
 * the exchange block receives a sort index. Sort order and kind are plain integers held here, so
 * the page keeps its own copies for searching.
 */
#pragma once

#include "features/route/QNCouMapSelHeaderMenuViewDelegate.h"
#include "features/route/QNCouMapSelHeaderView2Delegate.h"
#include "platform/PointAnnotation.h"
#include "platform/WeakDelegate.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QNCouMapSelHeaderMenuView;

namespace platform {
class Button;
class ImageView;
class TapGestureRecognizer;
} // namespace platform

// The header of the route planning page: an 88-point panel with the start line ("我的位置")
// and the destination line, ordered by sortIndex, a swap button, and the route-kind menu
// 8 points under the panel.
class QNCouMapSelHeaderView2 : public QWidget, public QNCouMapSelHeaderMenuViewDelegate {
    Q_OBJECT
public:
    // Where the two lines stand for a sort order, b being the swap button's x.
    struct LineFrames {
        QRectF fromIcon;
        QRectF fromLabel;
        QRectF lineView;
        QRectF toIcon;
        QRectF toLabel;
    };
    // Static, so the frames depend on the two arguments alone and can be worked out without
    // building a widget.
    static LineFrames lineFrames(int sortIndex, double b);

    explicit QNCouMapSelHeaderView2(const QRect& frame, QWidget* parent = nullptr);

    std::shared_ptr<platform::PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }
    void setFromPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation);
    std::shared_ptr<platform::PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    void setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation);
    int sortIndex() const { return m_sortIndex; }
    // Only stores the number. Nothing is moved here, so set it before the layout that should use
    // it.
    void setSortIndex(int sortIndex) { m_sortIndex = sortIndex; }
    int selIndex() const { return m_selIndex; }
    // Stores the kind without telling the menu or the delegate.
    void setSelIndex(int selIndex) { m_selIndex = selIndex; }
    QNCouMapSelHeaderView2Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCouMapSelHeaderView2Delegate* delegate) { m_delegate.set(delegate); }
    // One block is held at a time; a later call replaces the earlier one. The integer it receives
    // is the sort index that the page stores before searching again.
    void setExchangeFinish(std::function<void(int)> block) { m_exchangeFinish = std::move(block); }

    QWidget* mainView() const { return m_mainView; }
    platform::ImageView* fromIcon() const { return m_fromIcon; }
    QLabel* fromLabel() const { return m_fromLabel; }
    QWidget* toIcon() const { return m_toIcon; }
    QLabel* toLabel() const { return m_toLabel; }
    QWidget* lineView() const { return m_lineView; }
    platform::Button* exchangeBtn() const { return m_exchangeBtn; }
    QNCouMapSelHeaderMenuView* menuView() const { return m_menuView; }

    // The swap button's action.
    void exchange();
    void tap();
    void layoutSubviews();

    void couMapSelHeaderMenuView(QNCouMapSelHeaderMenuView* menu) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_mainView = nullptr;
    platform::ImageView* m_fromIcon = nullptr;
    QLabel* m_fromLabel = nullptr;
    QWidget* m_toIcon = nullptr;
    QLabel* m_toLabel = nullptr;
    QWidget* m_lineView = nullptr;
    platform::Button* m_exchangeBtn = nullptr;
    QNCouMapSelHeaderMenuView* m_menuView = nullptr;
    bool m_laidOut = false;
    int m_sortIndex = 0;
    int m_selIndex = 0;
    std::shared_ptr<platform::PointAnnotation> m_fromPointAnnotation;
    std::shared_ptr<platform::PointAnnotation> m_toPointAnnotation;
    // Held weakly, so the header does not own its page.
    platform::WeakDelegate<QNCouMapSelHeaderView2Delegate> m_delegate;
    std::function<void(int)> m_exchangeFinish;
};
