#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "features/cameras/RoadVideoViewCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTPanvizor.h"

#include <QList>

class VRTSearchTextFieldAndButtonView;

namespace platform {
class TableView;
}

// "搜索": road cameras whose name matches a keyword, in the city of the road search setting.
// A row plays its camera and can collect it; the collected list is the shared file's.
class VRTRoadSearchViewController : public GWAppBaseViewController,
                                    public VRTSearchTextFieldAndButtonDelegate,
                                    public RoadVideoViewCellDelegate,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit VRTRoadSearchViewController(QObject* parent = nullptr);

    VRTSearchTextFieldAndButtonView* searchTextFieldAndButtonView() const { return m_searchTextFieldAndButtonView; }
    platform::TableView* tableView() const { return m_tableView; }
    QList<VRTPanvizor> searchArray() const { return m_searchArray; }
    QList<VRTPanvizor> collectRoadList() const { return m_collectRoadList; }

    // The search of the widget's button: the keyword as it is, even when empty.
    void searchButtonTouched(QWidget* sender, const QString& searchContent) override;
    void isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    VRTSearchTextFieldAndButtonView* m_searchTextFieldAndButtonView = nullptr;
    platform::TableView* m_tableView = nullptr;
    QList<VRTPanvizor> m_searchArray;
    QList<VRTPanvizor> m_collectRoadList;
};
