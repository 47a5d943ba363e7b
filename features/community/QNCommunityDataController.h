#pragma once

#include "features/community/QNCommunityFrames.h"
#include "features/community/QNCommunityListLoader.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNColumn.h"

#include <QPointer>
#include <QVariant>
#include <memory>

// The reports of one column as cards, ten at a time with pull-down refresh and load-more (see
// QNCommunityListLoader); a held card turns grey, a tapped one opens the report's detail pager
// with its text as the share title. A row is drawn 3 points shorter than its card's layout.
class QNCommunityDataController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double EndLabelHeight = 40;

    // The page of the column (a QNColumn in dataObject).
    explicit QNCommunityDataController(const QVariant& dataObject = {}, QObject* parent = nullptr);
    static QNCommunityDataController* initWithData(const QVariant& dataObject);

    QVariant dataObject() const { return m_dataObject; }
    void setDataObject(const QVariant& dataObject) { m_dataObject = dataObject; }
    QNColumn column() const { return m_column; }
    platform::TableView* tableView();
    QList<std::shared_ptr<QNCommunityFrames>> communityFrames() const { return m_communityFrames; }
    QNCommunityListLoader* loader() const { return m_loader; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didHighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void setupRefresh();

    QVariant m_dataObject;
    QNColumn m_column;
    QPointer<platform::TableView> m_tableView;
    QList<std::shared_ptr<QNCommunityFrames>> m_communityFrames;
    QPointer<QNCommunityListLoader> m_loader;
};
