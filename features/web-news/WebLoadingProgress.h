#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace platform {
class ProgressView;
class Timer;
} // namespace platform

// The web pages' loading bar: from a load's start a 0.25 s timer raises it to
// log10(ticks × 0.25), capped at 0.95; the load's end sets it full and the next tick takes it
// away. One timer runs at a time. It also keeps the network activity indicator on from a
// load's start to its end.
class WebLoadingProgress : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 250;
    static constexpr float Cap = 0.95f;

    explicit WebLoadingProgress(QObject* parent = nullptr);
    ~WebLoadingProgress() override;

    // Made on first use in that parent, at 0 and hidden.
    platform::ProgressView* progressView(QWidget* parent);
    platform::ProgressView* progressView() const;
    int progressViewRefreshCount() const { return m_count; }
    std::shared_ptr<platform::Timer> refreshTimer() const { return m_timer; }

    // Indicator on and startLoadingProgressView(); indicator off and the bar full.
    void loadDidStart();
    void loadDidEnd();

    void startLoadingProgressView();
    void updateProgress();
    void stopLoadingProgressView();
    double progress() const;

    // The network activity indicator, held once at most.
    void setNetworkActivity(bool on);

private:
    QPointer<platform::ProgressView> m_view;
    std::shared_ptr<platform::Timer> m_timer;
    int m_count = 0;
    bool m_networkActivity = false;
};
