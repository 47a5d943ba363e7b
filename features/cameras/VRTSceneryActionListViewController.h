#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTAction.h"

#include <QList>
#include <functional>

namespace platform {
class TableView;
}

// A list of sceneries found by a search or a level: 62-point scenery rows, a tap opening the
// scenery's cameras. The first load locks the page under the loading overlay and tells a failure
// with "加载失败".
class VRTSceneryActionListViewController : public GWAppBaseViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 62;

    QList<VRTAction> actionList() const { return m_actionList; }
    platform::TableView* actionTableView() const { return m_actionTableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    // Sends a request with the two handlers.
    using Request =
        std::function<void(LumoraSceneNetworkEngine::SuccessHandler, LumoraSceneNetworkEngine::ErrorHandler)>;

    explicit VRTSceneryActionListViewController(QObject* parent = nullptr);

    // Titles the page, colours it and makes the list in the frame.
    void buildPage(const QString& title, const QRect& listFrame);
    // The first load: overlay, the answer appended, "未找到符合条件的结果" for an empty answer when
    // emptyTip is set, "加载失败" on failure.
    void loadFirst(const Request& request, bool emptyTip);
    // A later load without overlay: a success replaces the list, a failure changes nothing.
    void reload(const Request& request);

private:
    QList<VRTAction> m_actionList;
    platform::TableView* m_actionTableView = nullptr;
};
