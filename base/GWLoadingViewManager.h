#pragma once

#include "base/GWLoadingViewOption.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class GWLoadingView;

// Runs one loading overlay for its owner, counting the shows: parallel requests share the
// overlay and it goes with the last remove. A remove with nothing shown does nothing, so the
// count never goes below zero. While the overlay is on a window (a full-screen show) other
// shows are only counted. The overlay never outlives its manager (nor so the page owning it).
class GWLoadingViewManager : public QObject {
    Q_OBJECT
public:
    explicit GWLoadingViewManager(QObject* parent = nullptr);
    ~GWLoadingViewManager() override;

    GWLoadingView* loadingView();
    QWidget* superViewOfLoadingView() const { return m_superView; }
    int showCount() const { return m_showCount; }

    void showLoadingViewInView(QWidget* view);
    void showLoadingViewInView(QWidget* view, const GWLoadingViewOption& option);
    void removeLoadingView();

    // Unused stubs kept for their callers' sake: a plain label "this is tip view" a quarter of
    // the view's height above its bottom; the text and the duration are not used.
    void showTipViewInView(QWidget* view, const QString& content);
    void showTipViewInView(QWidget* view, const QString& content, double duration);

private:
    QPointer<GWLoadingView> m_loadingView;
    QPointer<QWidget> m_superView;
    int m_showCount = 0;
};
