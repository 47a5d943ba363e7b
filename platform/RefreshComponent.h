#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace platform {

class ActivityIndicatorView;
class ScrollView;

// What the pull-down header and the load-more footer of a list share: they live in a scroll
// view's content, follow its scrolling through its signals (the scroll view's delegate stays
// free), show an arrow and a text while pulled and a spinner while refreshing, and run their
// callback on the next turn of the main loop after a refresh starts. A component leaves its
// scroll view with detach() (and goes), or moves to another with attachTo(); each scroll view
// has at most one header and one footer, a newer one replacing the older. The insets a
// component adds to its scroll view are added to, and taken from, whatever insets the scroll
// view has, so a host's own insets stay.
class RefreshComponent : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Pulling, WillRefresh, Refreshing };
    using Callback = std::function<void()>;
    static constexpr double DefaultHeight = 54;

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    ScrollView* scrollView() const { return m_scrollView; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Starts refreshing as a gesture would; the callback runs on the next turn of the main loop.
    virtual void beginRefreshing() = 0;
    virtual void endRefreshing() = 0;

    // Moves to another scroll view (giving back what it added to the old one's insets).
    void attachTo(ScrollView* scrollView);
    // Leaves the scroll view and deletes itself later.
    void detach();

    QString stateText() const;

protected:
    RefreshComponent(Callback callback, const char* slotProperty);
    ~RefreshComponent() override;

    virtual void joined() {}
    virtual void leaving() {}
    virtual void place() = 0;
    virtual void scrolled() {}
    virtual void dragEnded() {}

    void setState(State state);
    void runCallbackSoon();
    // Changes the scroll view's insets by the given amounts.
    void addInsets(double top, double bottom);
    double height() const { return DefaultHeight; }
    void setTexts(const QString& pulling, const QString& willRefresh, const QString& refreshing);
    // Points the arrow up (true) or down.
    void setArrowUp(bool up);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Callback m_callback;
    const char* m_slotProperty;
    QPointer<ScrollView> m_scrollView;
    QList<QMetaObject::Connection> m_connections;
    State m_state = State::Idle;
    QLabel* m_label;
    ActivityIndicatorView* m_spinner;
    QString m_texts[3];
    bool m_arrowUp = false;
};

} // namespace platform
