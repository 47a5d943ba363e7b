#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/PRRefreshControl.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ZRSplashViewManager;

// What both editions' home pages share: one table of two sections, section 0 headed by the
// edition's own header and section 1 listing the recommended news under "今日推荐"; the
// pull-down control whose header shows the weather; the news answers; the splash of the previous
// run's answer and the request of the next; the default city.
class ZRHomeNewsViewController : public GWAppBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int PullDownHeight = 80;
    static constexpr int TabBarSpace = 50;

    // A news answer: the visit time it carried (a null text when it had none) and its list (empty
    // when it had none).
    struct NewsAnswer {
        QString firstVisitTime;
        QList<ZRNewsInfo> list;
    };
    using NewsHandler = std::function<void(const std::optional<NewsAnswer>& answer)>;

    explicit ZRHomeNewsViewController(QObject* parent = nullptr);
    ~ZRHomeNewsViewController() override;

    platform::TableView* mainTableView() const { return m_mainTableView; }
    QList<std::shared_ptr<ZRNewsInfo>> voInfoList() const { return m_voInfoList; }
    QString firstVisitTime() const { return m_firstVisitTime; }
    PRRefreshControl* pullDownRefreshControl() const { return m_pullDownRefreshControl; }
    // Made on first use with the splash answer stored by the previous run.
    ZRSplashViewManager* splashViewManager();

    // When the current city has no name, the configured default city (name and code) becomes it.
    static void setDefaultCityWhenUnnamed();
    // Reads the engine's [visit time, list]: whatever is missing or of another kind counts as absent.
    static NewsAnswer newsAnswerFromResult(const QVariant& returnObject);
    // The answer's list replaces the shown one, or is appended to it; its visit time replaces the
    // kept one only when it carried one. Reloads the table.
    void applyNewsAnswer(const NewsAnswer& answer, bool append);
    // One page of the recommended news; done gets the answer, or nullopt after a failure (written
    // to the console). A null visit time is not sent.
    void requestRecommendedNews(int pageSize, int pageNumber, const QString& visitTime, NewsHandler done);
    // A banner area's placeholder: its size in RGB (244, 244, 244) with the banner picture of that
    // name ("loading", "reload") centred.
    static QImage bannerPlaceholder(const QSizeF& size, const QString& picture);
    // The splash images of the current city: an answer becomes the next run's splash and its
    // pictures are downloaded; a failure changes nothing.
    void requestSplashImages();

    // The "更多" of "今日推荐": the news channels.
    virtual void moreNewsBtnAction();

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    // Each edition's first page: a login restored without the password station requests are
    // signed with ends here, before any page asks the station for anything.
    void viewDidLoad() override;
    // Section 0's header (kept by the page across reloads) and its height.
    virtual QWidget* mainHeaderView() = 0;
    virtual double mainHeaderHeight() = 0;
    // A tapped news row.
    virtual void openNewsItem(const std::shared_ptr<ZRNewsInfo>& item) = 0;
    virtual void refreshControlTriggered() = 0;

    // The table at (0, top, W, H − top − 50) without separators, the page its source and delegate.
    void createMainTableView();
    // The pull-down control, 80 high, with the weather as its state view.
    void createPullDownRefreshControl();
    // The page's background and the navigation bar's tint and title.
    void setAppearance(const QColor& background, const QString& title);

private:
    QPointer<platform::TableView> m_mainTableView;
    QList<std::shared_ptr<ZRNewsInfo>> m_voInfoList;
    QString m_firstVisitTime = QStringLiteral("");
    QPointer<PRRefreshControl> m_pullDownRefreshControl;
    ZRSplashViewManager* m_splashViewManager = nullptr;
};
