#pragma once

#include "platform/PageViewControllerDataSource.h"
#include "services/station/QNColumn.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QNCommunityDataController;

// The page source of the second community home: one column list page per column, made at once
// and owned here, in the columns' order.
class QNCommunityModelController : public QObject, public platform::PageViewControllerDataSource {
    Q_OBJECT
public:
    explicit QNCommunityModelController(const QList<QNColumn>& columns, QObject* parent = nullptr);
    ~QNCommunityModelController() override;

    QList<QNColumn> pageData() const { return m_pageData; }
    QList<QNCommunityDataController*> pageDataVC() const;

    // The page at index, or nullptr without columns or out of range.
    QNCommunityDataController* viewControllerAtIndex(int index) const;
    // The index of the page's column in pageData, or -1.
    int indexOfViewController(const platform::ViewController* viewController) const;

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pageViewController,
                                                                 platform::ViewController* viewController) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pageViewController,
                                                                platform::ViewController* viewController) override;

private:
    QList<QNColumn> m_pageData;
    QList<QPointer<QNCommunityDataController>> m_pageDataVC;
};
