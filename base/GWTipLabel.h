#pragma once

#include <QLabel>
#include <QPointer>

// A short message in a rounded translucent box, 64 points above the bottom of the view that
// shows it and centred across it, that takes itself away when its time is over. Tips shown
// in quick succession stack on the same spot, each with its own time.
class GWTipLabel : public QLabel {
    Q_OBJECT
public:
    explicit GWTipLabel(QWidget* parent = nullptr);

    // Shows for 2 seconds; nothing without a view.
    void showInSuperView(QWidget* view, const QString& content);
    void showInSuperView(QWidget* view, const QString& content, double duration);

    // The tip's time is over: it leaves its view (and is deleted).
    void completion();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QPointer<QWidget> m_host;
};
