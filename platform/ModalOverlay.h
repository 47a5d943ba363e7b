#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// What the phone's alerts and action sheets share: a view that dims the whole key window (or, with
// none, stands as a window of the screen's size), follows the window's size and takes every touch
// meant for what lies beneath. While up it holds the keyboard focus, so that no key reaches a
// control beneath (the one that brought it up included); the focus goes back when it ends. A
// subclass places its boxes in layoutOverlay().
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    explicit ModalOverlay(QWidget* parent = nullptr);

protected:
    // Puts the overlay over the window (the key window when none is given) and shows it.
    void presentOver(QWidget* window);
    // Hides the overlay, giving the focus back.
    void hideOverlay();
    // Hides the overlay and deletes it once the event loop next runs.
    void endPresentation();
    virtual void layoutOverlay() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_formerFocus;
};

} // namespace platform
