#pragma once

#include <QWidget>

// The look the road map's button columns share: rounded corners (radius 8), a grey border, a
// light shadow all round and a white face at alpha 0.85.
class ZRBroadcastPanelView : public QWidget {
    Q_OBJECT
public:
    explicit ZRBroadcastPanelView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A thin line between two buttons of the column, at y.
    void addSeparator(int y);
};
