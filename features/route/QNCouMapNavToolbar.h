#pragma once

#include "features/route/QNCouMapNavToolbarDelegate.h"
#include "platform/SendGate.h"
#include "platform/WeakDelegate.h"

#include <QLabel>
#include <QWidget>

namespace platform {
class ImageView;
}

// The route-kind toolbar: three cells of an icon over a kind name, with a summary text between
// the left and the middle cell. The host fills the icons, the texts and the labels' tags (the
// route kind of each cell). A touch tints the touched cell; its release tells the delegate the
// kind of the cell released on, unless it ended above the bar, through the bar's send gate: while
// what a release sent is on its way, touches are ignored.
class QNCouMapNavToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int IconSize = 24;
    static constexpr int IconTop = 12;

    explicit QNCouMapNavToolbar(QWidget* parent = nullptr);

    platform::ImageView* imageView() const { return m_imageViews[0]; }
    platform::ImageView* imageView1() const { return m_imageViews[1]; }
    platform::ImageView* imageView2() const { return m_imageViews[2]; }
    QLabel* label() const { return m_labels[0]; }
    QLabel* label1() const { return m_labels[1]; }
    QLabel* label2() const { return m_labels[2]; }
    QLabel* label3() const { return m_label3; }
    QWidget* lineView() const { return m_lineView; }
    // The touch highlights of the left, middle and right cell.
    QWidget* backgroundView(int cell) const { return m_backgroundViews[cell]; }

    QNCouMapNavToolbarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCouMapNavToolbarDelegate* delegate) { m_delegate.set(delegate); }

    // Fills the cells with the route kinds: walking, bus, driving, or with walkFirst false bus,
    // walking, driving (the labels' tags are the kinds: 0 walking, 1 bus, 2 driving).
    void fillKinds(bool walkFirst);

    // Touches are ignored while off.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

    // Icon x of the left, middle and right cell for a bar width.
    static double iconX(int cell, double width);
    // The cell (0 left, 1 middle, 2 right) that a touch at x highlights.
    static int highlightCellAt(double x, double width);
    // The cell whose kind a release at x selects (the right one by a narrower bound).
    static int selectionCellAt(double x, double width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutSubviews();
    void setHighlight(int cell);

    QWidget* m_lineView = nullptr;
    QWidget* m_backgroundViews[3] = {};
    platform::ImageView* m_imageViews[3] = {};
    QLabel* m_labels[3] = {};
    QLabel* m_label3 = nullptr;
    platform::WeakDelegate<QNCouMapNavToolbarDelegate> m_delegate;
    platform::SendGate m_sendGate;
};
