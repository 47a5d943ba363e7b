#pragma once

#include <QColor>
#include <QWidget>

namespace platform {
class TableView;
struct IndexPath;
} // namespace platform

// The white card of the report lists and the report header: corner radius 2, a 0.5-point border
// in "#bcbcbc", its sub-views clipped to it; its background turns "#e2e2e2" while its row is held.
class QNCardView : public QWidget {
    Q_OBJECT
public:
    explicit QNCardView(QWidget* parent = nullptr);

    // The card of a table row turns grey while the row is held and white again.
    static void highlightCardOfRow(platform::TableView* tableView, const platform::IndexPath& indexPath, bool held);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_background;
};
