#pragma once

#include "features/community/QNCommentHost.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNCommunity.h"
#include "services/station/QNCommunityParameters.h"

#include <QList>
#include <QPointer>
#include <optional>

class QNAllCommentController;
class QNCommunityDetailController;

// A community report in two pages side by side: its detail (QNCommunityDetailController) and all
// its comments (QNAllCommentController), swiped sideways. It loads the report, shows the comment
// bar (not for the user's own reports, "myCommunity") and the input panel under the comment host's
// rules, sends comments to "community/send_comments" and reloads both pages after one was taken,
// and shares the report. Openers set the report (parameter's community_id), the mode and the
// share title before pushing it.
class QNCommunityDetailPageViewController : public platform::ViewController,
                                            public platform::PageViewControllerDataSource,
                                            public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QNCommunityParameters parameter READ parameter WRITE setParameter)
    Q_PROPERTY(QString communityIden READ communityIden WRITE setCommunityIden)
    Q_PROPERTY(QString showShareTitle READ showShareTitle WRITE setShowShareTitle)
public:
    static inline const QString MyCommunity = QStringLiteral("myCommunity");

    Q_INVOKABLE explicit QNCommunityDetailPageViewController(QObject* parent = nullptr);

    QNCommunityParameters parameter() const { return m_parameter; }
    void setParameter(const QNCommunityParameters& parameter) { m_parameter = parameter; }
    QString communityIden() const { return m_communityIden; }
    void setCommunityIden(const QString& iden) { m_communityIden = iden; }
    QString showShareTitle() const { return m_showShareTitle; }
    void setShowShareTitle(const QString& title) { m_showShareTitle = title; }

    std::optional<QNCommunity> community() const { return m_community; }
    QList<platform::ViewController*> dataArrayVCS() const;
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    QNCommentBarView* commBarView() const { return m_commentHost ? m_commentHost->commentBar() : nullptr; }
    QNCommentView* commentView() const { return m_commentHost ? m_commentHost->commentView() : nullptr; }
    // The page shown, or nullptr before the report has loaded.
    platform::ViewController* currentPage() const;
    // The view that holds the pages, the bar and the panel (below the bars).
    QWidget* contentView() const { return m_contentView; }

    void clickCommentBtnJumpToAllComment();
    void back();
    void shareCommunity();
    // The share title (at most 28 characters), link (the report's page, spaces removed) and text.
    QString shareTitle() const;
    QString shareLink() const;
    QString shareText() const;

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    void loadCommunity();
    void communityLoaded(const QNCommunity& community);
    void commentSent();

    QNCommunityParameters m_parameter;
    QString m_communityIden;
    QString m_showShareTitle;
    std::optional<QNCommunity> m_community;
    QPointer<QNCommunityDetailController> m_detail;
    QPointer<QNAllCommentController> m_allComments;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
    QPointer<QWidget> m_contentView;
};
