#pragma once

#include "base/QNFavouriteState.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentHost.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class QNCommentBarView;
class QNCommentView;

// A programme's detail page and all its comments in two pages swiped sideways. The comment bar
// lies at the bottom and the input panel rides the keyboard under the comment host's rules; the
// navigation bar is hidden on the detail page and shows on the comments page with share and
// favourite. Back from the comments page returns to the detail page; back from the detail page
// pauses the short-video player, pops the pager and stops the video tool. Subclasses make the
// pages and speak to the station about their own kind of programme.
class QNCommentPagerController : public platform::ViewController,
                                 public platform::PageViewControllerDataSource,
                                 public platform::PageViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int BarsHeight = 64;

    explicit QNCommentPagerController(QObject* parent = nullptr);
    ~QNCommentPagerController() override;

    bool isFavorite() const { return m_favourite.isOn(); }
    QList<platform::ViewController*> dataArrayVCS() const;
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommentHost* commentHost() const { return m_commentHost; }
    QNCommentBarView* commBarView() const;
    QNCommentView* commentView() const;
    // The view under the pages, bar and panel: the whole page on the detail page, below the
    // bars on the comments page.
    QWidget* contentView() const { return m_contentView; }
    bool showsComments() const { return m_showsComments; }

    void back();
    void clickCommentBtnJumpToAllComment();
    virtual void collectionAction() = 0;
    virtual void shareAction() = 0;

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    // Back on screen (a page pushed over it, such as the login page, has gone): the bars as the
    // page shown wants them, so that nothing is left over the detail page's picture.
    void viewWillAppear(bool animated) override;
    // The page shown hears of the pager's appearing and going as the pager does.
    QList<platform::ViewController*> childViewControllersForAppearance() const override;
    // Builds the back item, the pages (the detail page first), the comment bar showing count and
    // the panel; comments go to sendPath with idKey=id unless id is empty.
    void setUpPages(platform::ViewController* detail, QNAllCommentController* allComments, const QString& sendPath,
                    const QString& idKey, const QString& id, int count);
    // Navigation bar, title, content and bar places for the page shown.
    void showPage(bool comments);
    // The bar's bottom edge on the detail page.
    virtual int barBottom();
    virtual QString detailTitle() const = 0;
    // Share, a gap and the favourite mark; share stays off while the panel is up.
    void setRightItems(bool favourite);
    // Puts the count from the programme's detail answer on the comment bar.
    void loadCommentCount(const QString& path, const QString& idKey, const QString& id);
    void shareProgramme(const QString& name);

    QNFavouriteState m_favourite;
    QPointer<platform::ViewController> m_detailPage;
    QPointer<QNAllCommentController> m_allComments;

private:
    bool m_showsComments = false;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommentHost> m_commentHost;
    QPointer<QWidget> m_contentView;
};
