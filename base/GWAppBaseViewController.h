#pragma once

#include "base/GWLoadingViewOption.h"
#include "platform/Notification.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QRect>
#include <functional>

class GWErrorRefreshView;
class GWLoadingViewManager;

// The base page of the platform side: a counted loading overlay, a two-second tip and an
// error view whose tap calls reloadWhenError().
class GWAppBaseViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit GWAppBaseViewController(QObject* parent = nullptr);
    ~GWAppBaseViewController() override;

    // Made on first read; a subclass may put its own in place first (the page takes it).
    GWLoadingViewManager* loadingViewManager();
    void setLoadingViewManager(GWLoadingViewManager* manager);
    GWErrorRefreshView* errorRefreshView();
    void setErrorRefreshView(GWErrorRefreshView* view);

    void showLoadingViewInContent();
    void showLoadingViewInContentWithOption(const GWLoadingViewOption& option);
    void showLoadingViewInSpecificView(QWidget* view);
    // Over the application's window, covering the bars too.
    void showLoadingViewInFullScreen();
    void showLoadingViewInFullScreenWithOption(const GWLoadingViewOption& option);
    void removeLoadingView();

    // A tip for 2 seconds in the window of the page's view, or in the view while it has none.
    void showTipWithContent(const QString& content);

    void showErrorFreshView();
    void removeErrorFreshView();
    // Pushes the page, animated and with the bottom bar hidden, on this page's navigation
    // controller; without a navigation controller the page is dropped.
    void pushViewControllerHidingBottomBar(platform::ViewController* page);
    // A tap on the error view; the base does nothing.
    virtual void reloadWhenError() {}

    // The area below the bars: x 0, y 64 (44 before system version 7), the screen's width and
    // the rest of its height.
    static QRect contentFrameBelowBars();

protected:
    // For the scroll pages: observe the keyboard's will-show and will-hide for the page's life
    // (call once, when the view has loaded).
    void observeKeyboard(std::function<void(const platform::Notification&)> willShow,
                         std::function<void(const platform::Notification&)> willHide);
    // A press on the page's view outside a field ends editing.
    void setEndsEditingOnTouch(bool ends) { m_endsEditingOnTouch = ends; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<GWLoadingViewManager> m_loadingViewManager;
    QPointer<GWErrorRefreshView> m_errorRefreshView;
    bool m_observingKeyboard = false;
    bool m_endsEditingOnTouch = false;
};
