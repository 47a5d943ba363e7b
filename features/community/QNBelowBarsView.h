#pragma once

#include <QWidget>

// The part of a page's view below the status and navigation bars (64 points), for pages whose
// content does not extend under the bars: it follows its parent's size.
class QNBelowBarsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarsHeight = 64;

    explicit QNBelowBarsView(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
};
