#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// The phone's page dots: one 7-point dot per page, 9 points apart, the current one in its own
// colour, laid out as a row that is centred in the control (or pushed to an edge by the
// horizontal alignment) and centred vertically. The current page stays within 0 and the number
// of pages − 1. A tap left of the current dot goes back one page and a tap right of it goes on
// one, then valueChanged() is emitted; setting the page from code emits nothing. With
// hidesForSinglePage the dots are not drawn while there is one page or none.
class PageControl : public QWidget {
    Q_OBJECT
public:
    static constexpr double DotDiameter = 7;
    static constexpr double DotSpacing = 9;
    static constexpr double DefaultHeight = 37;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);

    QColor pageIndicatorTintColor() const { return m_dotColor; }
    void setPageIndicatorTintColor(const QColor& color);
    QColor currentPageIndicatorTintColor() const { return m_currentColor; }
    void setCurrentPageIndicatorTintColor(const QColor& color);
    // Qt::AlignLeft, Qt::AlignHCenter (default) or Qt::AlignRight.
    Qt::Alignment contentHorizontalAlignment() const { return m_alignment; }
    void setContentHorizontalAlignment(Qt::Alignment alignment);

    // The size the dots of a number of pages need (at least the default height).
    static QSize sizeForNumberOfPages(int pages);
    // Where dot i is drawn, in the control's coordinates; empty while the dots are not drawn.
    QRectF dotRect(int page) const;
    bool isShowingDots() const;

    QSize sizeHint() const override;

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_dotColor = QColor(255, 255, 255, 128);
    QColor m_currentColor = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};

} // namespace platform
