#pragma once

#include "platform/RefreshComponent.h"

namespace platform {

// The load-more footer of a list: it sits right below the content and the host's bottom
// inset (below the list's bottom edge while the content is shorter than the list, so it is
// never seen at rest), and the bottom inset grows by its height while it is shown, so
// scrolling to the end (by dragging, the wheel or keys) brings it into view. Content taller than the list starts loading as soon as the whole footer
// shows; shorter content when a drag upwards ends. setHidden(true) takes it away with its
// inset (no more pages); setHidden(false) brings it back.
class RefreshFooter : public RefreshComponent {
    Q_OBJECT
public:
    static RefreshFooter* attach(ScrollView* scrollView, Callback callback);
    static RefreshFooter* of(const ScrollView* scrollView);

    void beginRefreshing() override;
    void endRefreshing() override;
    void setVisible(bool visible) override;

protected:
    explicit RefreshFooter(Callback callback);
    void joined() override;
    void leaving() override;
    void place() override;
    void scrolled() override;
    void dragEnded() override;

private:
    double top() const;
    bool wholeFooterShows() const;
    bool contentFillsTheList() const;

    bool m_hiddenByHost = false;
    bool m_insetAdded = false;
};

} // namespace platform
