#pragma once

#include "feedback/RIVorizavuAppearance.h"
#include "feedback/RIVorizavuManagerDelegate.h"
#include "platform/LayerStyle.h"
#include "platform/ViewController.h"

class RIVorizavuManager;
class RIVorizavuTitleView;

namespace platform {
class TextField;
}

// What the feedback screens share: the grey view with the bar 20 points below its top, the
// host's appearance, the left button that dismisses the screen, the HUD around a server call
// (a screen that goes while its call runs takes the HUD with it), and the moves of the whole
// view that keep an input above the keyboard.
class RIVorizavuBaseViewController : public platform::ViewController, public RIVorizavuManagerDelegate {
    Q_OBJECT
public:
    static constexpr int BarTop = 20;
    static constexpr int BarHeight = 44;
    static constexpr double KeyboardMoveSeconds = 0.35;

    explicit RIVorizavuBaseViewController(QObject* parent = nullptr);
    ~RIVorizavuBaseViewController() override;

    RIVorizavuManager* manager() const;
    RIVorizavuAppearance appearance() const { return m_appearance; }
    RIVorizavuTitleView* titleView() const { return m_titleView; }

    // Dismisses the screen.
    virtual void leftButtonClicked();
    // Dismisses the screen (animated); dismissed() follows once it is off screen.
    void dismissScreen();
    virtual void rightButtonClicked() {}

    static QColor backgroundColor() { return QColor(240, 240, 240); }

signals:
    void dismissed();

protected:
    void setAppearance(const RIVorizavuAppearance& appearance) { m_appearance = appearance; }
    // The grey view and the bar with the appearance's colours and fonts.
    void loadView() override;
    void viewWillLayoutSubviews() override;
    // Places the screen's own views for a view of w × h.
    virtual void layoutContent(int w, int h) = 0;

    // The HUD "正在处理..." from before a call until its answer.
    void beginServerCall();
    void endServerCall();

    // The look of the screens' inputs: white, a light-grey border 1 point wide, corner radius 5.
    static platform::LayerStyle inputLayerStyle();
    // The screens' one-line input: the input look, system 14, vertically centred, a clear
    // button while editing.
    static platform::TextField* makeTextField(QWidget* parent, const QString& placeholder);

    // Moves the whole view so that its top is at y (0 is its rest position).
    void moveViewTop(int y);

private:
    RIVorizavuAppearance m_appearance;
    RIVorizavuTitleView* m_titleView = nullptr;
    bool m_callRunning = false;
};
