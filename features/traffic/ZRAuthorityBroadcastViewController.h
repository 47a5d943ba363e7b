#pragma once

#include "base/GWAppScrollViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

class QLabel;
class ZRBroadcastSwitchView;
class ZRRoadSearchField;

namespace platform {
class Button;
class TableView;
} // namespace platform

// The older "权威播报": the collected and the nearby roads in two tables of its own, each filled
// once, when the view loads, by its own query (nearby within 10 km); the collected table is 52
// points a row up to 208, the nearby one up to 364, and a tip view stands in for no collected
// roads. A failed query shows its error as a tip. The read-out switch panel lives in its own
// container; the location button pops one level; the read-out goes on when the page is left.
class ZRAuthorityBroadcastViewController : public GWAppScrollViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 52;
    static constexpr int CollectedHeightCap = 208;
    static constexpr int NearbyHeightCap = 364;
    static constexpr int TipViewHeight = 68;

    explicit ZRAuthorityBroadcastViewController(QObject* parent = nullptr);

    void collectedRoadCondition();
    void nearRoadCondition();
    void roadBroadcastButtonTouched();
    void locationButtonTouched();
    void moreRoadConditionButtonTouched();
    void backButtonTouched() {}
    bool textFieldShouldReturn();

    QVariantList collectionRoadList() const { return m_collectionRoadList; }
    QVariantList nearRoadList() const { return m_nearRoadList; }
    platform::TableView* collectionTableView() const { return m_collectionTableView; }
    platform::TableView* nearRoadListTableView() const { return m_nearRoadListTableView; }
    int collectionViewHeight() const { return m_collectionViewHeight; }
    int nearTabelViewHeightContrain() const { return m_nearTableViewHeight; }
    QWidget* tipView() const { return m_tipView; }
    QWidget* speechSoundView() const { return m_speechSoundView; }
    ZRRoadSearchField* searchTextField() const { return m_searchTextField; }
    platform::Button* moreRoadConditionButton() const { return m_moreRoadConditionButton; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void viewDidLoad() override;

private:
    void layoutContent();
    QVariantList& listOf(platform::TableView* tableView);

    QPointer<platform::ScrollView> m_contentScrollView;
    QPointer<ZRRoadSearchField> m_searchTextField;
    QPointer<platform::TableView> m_collectionTableView;
    QPointer<platform::TableView> m_nearRoadListTableView;
    QPointer<QWidget> m_tipView;
    QPointer<QWidget> m_speechSoundView;
    QPointer<platform::Button> m_roadBroadcastButton;
    QPointer<platform::Button> m_moreRoadConditionButton;
    QPointer<QLabel> m_collectedTitle;
    QPointer<QLabel> m_nearbyTitle;
    QVariantList m_collectionRoadList;
    QVariantList m_nearRoadList;
    int m_leftOffset = 10;
    int m_searchWidth = 0;
    int m_collectionViewHeight = 0;
    int m_nearTableViewHeight = 0;
    QVariant m_segueSender;
};
