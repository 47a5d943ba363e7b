#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
struct RIVorizavuAppearance;

namespace platform {
class Button;
}

// The bar at the top of every feedback screen, 44 points high: a left button, a centred
// title and a right button, laid out again at every resize. topTitleView() is a 20-point
// strip kept just above the bar (in the bar's parent, since a child would be clipped) that
// takes the bar's colour under the status bar.
class RIVorizavuTitleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 44;
    static constexpr int StripHeight = 20;

    explicit RIVorizavuTitleView(QWidget* parent = nullptr);
    ~RIVorizavuTitleView() override;

    platform::Button* leftButton() const { return m_leftButton; }
    platform::Button* rightButton() const { return m_rightButton; }
    QLabel* titleView() const { return m_titleView; }
    QLabel* topTitleView() const { return m_topTitleView; }

    // Colours and fonts of the appearance (the texts are the screens' to set).
    void applyAppearance(const RIVorizavuAppearance& appearance);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();
    void placeStrip();

    platform::Button* m_leftButton = nullptr;
    platform::Button* m_rightButton = nullptr;
    QLabel* m_titleView = nullptr;
    QPointer<QLabel> m_topTitleView;
};
