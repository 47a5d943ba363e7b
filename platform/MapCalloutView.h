#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

// The map's own callout over a selected annotation view: a white bubble with the title, the
// subtitle under it and the view's right accessory at its right, and a pointer at its bottom
// middle. The map places it and gives the accessory back when it closes.
class MapCalloutView : public QWidget {
    Q_OBJECT
public:
    explicit MapCalloutView(QWidget* parent = nullptr);

    void setContent(const QString& title, const QString& subtitle, QWidget* accessory);
    // Hands the accessory back to its annotation view (hidden) and forgets it.
    void releaseAccessory(QWidget* owner);
    QString title() const;
    QString subtitle() const;
    QWidget* accessory() const { return m_accessory; }

    static constexpr int PointerHeight = 8;

signals:
    // A click on the bubble outside the accessory.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPointer<QWidget> m_accessory;
};

} // namespace platform
