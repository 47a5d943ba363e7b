/*
 * Declares a screen that is at once the container, the data source and the delegate of its page
 * controller. The caller sets the id, and the survey if it has one, before the view loads;
 * viewDidLoad then creates the pages and the comment host from them. The page and host accessors
 * return null until that has happened.
 */
#pragma once

#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentHost.h"
#include "features/surveys/QNInvestigationVoteController.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNInvestigation.h"

#include <QPointer>

// The screen of one survey: the vote page and the survey's all-comments page side by side, the
// comment bar under both (its count from the survey's "comment_num", one more per accepted
// comment), the comment panel over the keyboard, back and share.
class QNVotePageViewController : public platform::ViewController,
                                 public platform::PageViewControllerDataSource,
                                 public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString investigation_id READ investigation_id WRITE setInvestigation_id)
    Q_PROPERTY(QNInvestigation upInvestigation READ upInvestigation WRITE setUpInvestigation)
public:
    // The place marker %1 takes the survey's title; shareText adds the share address behind the
    // sentence.
    static inline const QString ShareFormat =
        QStringLiteral("我参与了%1@无线栖川 的民意调查，说了我的心声，你也来参与一下吧！");

    // Q_INVOKABLE lets Qt's meta-object system construct the screen, and the two properties above
    // can then be set by name.
    Q_INVOKABLE explicit QNVotePageViewController(QObject* parent = nullptr);

    QString investigation_id() const { return m_investigation_id; }
    void setInvestigation_id(const QString& id) { m_investigation_id = id; }
    // Gives a default survey when none was set, so callers cannot tell the two apart here; share()
    // looks at the optional itself.
    QNInvestigation upInvestigation() const { return m_upInvestigation.value_or(QNInvestigation()); }
    void setUpInvestigation(const QNInvestigation& investigation) { m_upInvestigation = investigation; }

    QList<platform::ViewController*> dataArrayVCS() const;
    QNInvestigationVoteController* votePage() const { return m_votePage; }
    QNAllCommentController* allCommentsPage() const { return m_allComments; }
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    platform::ViewController* currentPage() const;

    void back();
    void share();
    // The share text for a survey title.
    static QString shareText(const QString& title);
    // Shows the comments page and changes the title, as long as the vote page is the current one.
    void clickCommentBtnJumpToAllComment();

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    // Sets the title after a swipe; an unfinished one changes nothing.
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    void loadCommentCount();

    QString m_investigation_id;
    // Empty means that no survey was handed over. Sharing does nothing in that state, while the
    // comments page receives a default survey.
    std::optional<QNInvestigation> m_upInvestigation;
    // QPointer members turn null when their object is destroyed, which is why the methods test
    // them before use.
    QPointer<QNInvestigationVoteController> m_votePage;
    QPointer<QNAllCommentController> m_allComments;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
};
