/*
 * Keeps the camera being played together with the lists and widgets shown around it. The page is
 * its own table data source and delegate, so taps, row queries and scroll events arrive at the
 * same object that holds the data. Lists are filled by private requests; comments and related
 * cameras can be asked for on different occasions, named by Load. The getters hand out the page's
 * current state without changing it, apart from refreshControl(), which is not const.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTCommentSysDictionary.h"
#include "services/camera/VRTPanvizor.h"
#include "services/camera/VRTVizoComment.h"

#include <QList>

// Forward declarations are enough because these types appear here only as pointers. A source file
// that calls into them must include their own headers.
class GWLoadingViewManager;
class PRRefreshControl;
class QTextEdit;
class VRTButtonsSwitchViewScrollView;
class VRTVideoPlayerView;

namespace platform {
class Button;
class ScrollView;
class TableView;
} // namespace platform

// One scenery camera played live over three tabs: its introduction (with the 24-hour pictures
// and sharing), its comments ten at a time, and the cameras near it, any of which the page
// switches to. Answers for a camera other than the current one are dropped; a switch replaces
// the comments and the cameras near it.
class VRTSceneryVideoPlayViewController : public GWAppBaseViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 66;
    static constexpr int CommentTypeTagBase = 40000;
    // QString cannot be a constexpr member like the two integers above, so these are inline
    // statics: one definition shared by all files that include the header.
    static inline const QString PageSize = QStringLiteral("10");
    static inline const QString RelevantTypeCode = QStringLiteral("1001");

    // Takes the camera up front, so the page cannot be built without one; explicit stops a
    // VRTPanvizor from turning into a page by implicit conversion.
    Q_INVOKABLE explicit VRTSceneryVideoPlayViewController(const VRTPanvizor& vizoInfo, QObject* parent = nullptr);

    // Returns a reference into the page, so copy the camera if it must outlive the page. The list
    // getters return by value, which Qt's implicit sharing keeps cheap until a copy is modified.
    const VRTPanvizor& panvizor() const { return m_panvizor; }
    QString relevantLatitude() const { return m_relevantLatitude; }
    QString relevantLongitude() const { return m_relevantLongitude; }
    QList<VRTVizoComment> vizoCommentList() const { return m_vizoCommentList; }
    QList<VRTPanvizor> relevantVizosList() const { return m_relevantVizosList; }
    QList<VRTCommentSysDictionary> commentDictionaryList() const { return m_commentDictionaryList; }
    VRTVideoPlayerView* videoPlayView() const { return m_videoPlayView; }
    QTextEdit* introductionLabel() const { return m_introductionLabel; }
    platform::TableView* commentTableView() const { return m_commentTableView; }
    platform::TableView* relevantTableView() const { return m_relevantTableView; }
    platform::ScrollView* commentTypeScrollView() const { return m_commentTypeScrollView; }
    VRTButtonsSwitchViewScrollView* switchView() const { return m_switchView; }
    platform::Button* zvpStaticsVizoimgButton() const { return m_zvpStaticsVizoimgButton; }
    platform::Button* shareButton() const { return m_shareButton; }
    GWLoadingViewManager* commentLoadingViewManager() const { return m_commentLoadingViewManager; }
    PRRefreshControl* refreshControl();

    // The network kind as the 2-second tip.
    void showNetworkTip();
    void loadingMore();
    void zvpStaticsVizoimgButtonAction();
    void shareButtonAction();
    // The comment-type buttons do nothing.
    void comentButtonAction(platform::Button* sender);
    // Plays the camera at that row of the related list and loads its comments and neighbours.
    void switchToRelevantVizo(int row);

    // "我用岫瞳发布了“%@”美景图片，欢迎围观".
    static QString shareTextForName(const QString& puName);

    // One set of callbacks has to answer for a page that holds two tables, so tableView is the
    // argument that tells comments and related cameras apart.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    // The argument is the base ScrollView, so compare it with the stored pointers before treating
    // it as a particular table.
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Says on which occasion a load happens. The comment types take no such value, unlike comments
    // and related cameras.
    enum class Load { First, Switch, More };
    void requestCommentTypes();
    void requestComments(Load load);
    void requestRelevantVizos(Load load);
    void buildCommentTypeButtons();

    // Held by value, so the camera does not depend on the constructor's argument or on an entry of
    // m_relevantVizosList staying alive.
    VRTPanvizor m_panvizor;
    QString m_relevantLatitude;
    QString m_relevantLongitude;
    QList<VRTVizoComment> m_vizoCommentList;
    QList<VRTPanvizor> m_relevantVizosList;
    QList<VRTCommentSysDictionary> m_commentDictionaryList;
    // The widget pointers start null, so their getters return null until the widgets have been
    // created.
    VRTVideoPlayerView* m_videoPlayView = nullptr;
    QWidget* m_introductionView = nullptr;
    QTextEdit* m_introductionLabel = nullptr;
    QWidget* m_commentView = nullptr;
    platform::TableView* m_commentTableView = nullptr;
    platform::ScrollView* m_commentTypeScrollView = nullptr;
    platform::TableView* m_relevantTableView = nullptr;
    VRTButtonsSwitchViewScrollView* m_switchView = nullptr;
    platform::Button* m_zvpStaticsVizoimgButton = nullptr;
    platform::Button* m_shareButton = nullptr;
    PRRefreshControl* m_refreshControl = nullptr;
    GWLoadingViewManager* m_commentLoadingViewManager = nullptr;
};
