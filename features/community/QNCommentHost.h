#pragma once

#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentBarViewDelegate.h"
#include "features/community/QNCommentView.h"
#include "features/community/QNCommentViewDelegate.h"
#include "platform/Notification.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

namespace platform {
class ViewController;
}

// What every page that takes comments on a station item does with the comment bar and the input
// panel (the pagers of videos, audio items, surveys and community reports): it follows the
// keyboard, dims the page under a cover while the panel is up (the left and right bar items off
// meanwhile), raises the panel right above the keyboard and follows the keyboard's height, and
// sends the typed comment to the item's send action. A user who is not logged in is sent to the
// login page and the text is thrown away; otherwise the text is cleared only once the station
// accepted the comment, and any failure keeps it in the panel. The host tells where comments go and what to do after
// one was accepted; the bar's count button is the host's own business.
class QNCommentHost : public QObject, public QNCommentBarViewDelegate, public QNCommentViewDelegate {
    Q_OBJECT
public:
    // The page and the view that holds bar, panel and cover; barsHeight is the height of the bars
    // above that view on the screen (64 under status and navigation bars, 0 without them); the
    // cover's alpha while the panel is up.
    QNCommentHost(platform::ViewController* page, QWidget* hostView, double barsHeight, double coverAlpha = 0.6);
    ~QNCommentHost() override;

    // Adds the bar at frame with the count ("%d"), the host as its delegate.
    QNCommentBarView* addCommentBar(const QRect& frame, int count);
    // Adds the panel below the visible area, the host as its delegate.
    QNCommentView* addCommentView();
    QNCommentBarView* commentBar() const { return m_bar; }
    QNCommentView* commentView() const { return m_panel; }
    QWidget* cover() const { return m_cover; }
    double coverAlpha() const { return m_coverAlpha; }
    // The panel's vertical translation from its resting place below the screen.
    double panelTranslation() const { return m_translation; }

    // The height of the bars above the host view now (a page that shows and hides its navigation
    // bar changes it as it does).
    void setBarsHeight(double barsHeight) { m_barsHeight = barsHeight; }
    // Where comments go: "community/send_comments" with "community_id" = the report's id, and so
    // on. Without a target nothing is sent.
    void setSendTarget(const QString& modulePath, const QString& itemKey, const QString& itemId);
    // The bar's count button was tapped.
    void setJumpToAllComments(std::function<void()> jump) { m_jump = std::move(jump); }
    // Runs after the station accepted a comment and the bar's count went up (reload the pages).
    void setCommentSent(std::function<void()> sent) { m_sent = std::move(sent); }

    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void keyboardWasChange(const platform::Notification& notification);
    // Places the panel for a keyboard of this height (right above it while the cover is up,
    // further below the screen otherwise), moving it over seconds.
    void showAndHideCommentView(double keyboardHeight, double seconds = 0);

    void clickCommentBtnJumpToAllComment() override;
    void cancelComment() override;
    void composeCommentWithContent(const QString& content) override;

private:
    void setBarItemsEnabled(bool enabled);
    void translatePanel(double translation);

    QPointer<platform::ViewController> m_page;
    QPointer<QWidget> m_hostView;
    double m_barsHeight;
    double m_coverAlphaWhileUp;
    QPointer<QNCommentBarView> m_bar;
    QPointer<QNCommentView> m_panel;
    QPointer<QWidget> m_cover;
    double m_coverAlpha = 0; // the cover's alpha as last set (the animations move towards it)
    double m_translation = 0;
    QString m_modulePath;
    QString m_itemKey;
    QString m_itemId;
    std::function<void()> m_jump;
    std::function<void()> m_sent;
};
