#pragma once

#include <QWidget>

// What covers a day of the snapshot timeline that has no snapshots.
class VRTNoScapeTipView : public QWidget {
    Q_OBJECT
public:
    explicit VRTNoScapeTipView(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_icon = nullptr;
    QWidget* m_text = nullptr;
};
