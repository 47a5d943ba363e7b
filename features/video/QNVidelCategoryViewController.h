/*
 * Declares a page that is its own table's data source and delegate, and also the delegate of the
 * cells in it. The category list is the single source for row count, row content and the category
 * a button opens, so it is replaced as a whole through setDataArray.
 */
#pragma once

#include "platform/TableView.h"

#include "features/video/QNVidelCategoryCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVidelCategoryModel.h"

#include <QList>
#include <QPointer>

// "全部分类", an earlier form of the category grid: a table of rows of three category buttons
// filled from "video/category"; a button opens the video group list of that category.
class QNVidelCategoryViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public QNVidelCategoryCellDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVidelCategoryViewController(QObject* parent = nullptr);
    ~QNVidelCategoryViewController() override;

    QList<QNVidelCategoryModel> dataArray() const { return m_dataArray; }
    // Replaces the list and reloads the table at once, making the table if there is none yet.
    void setDataArray(const QList<QNVidelCategoryModel>& dataArray);
    // Makes the table on the first call, as a child of the page's view, and returns the same one
    // afterwards.
    platform::TableView* tableView();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    // Returns true even when the pressed place holds no category.
    bool videlCategoryCell(QNVidelCategoryCell* cell) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QList<QNVidelCategoryModel> m_dataArray;
    // The page's view owns the table; this pointer turns null when the table is destroyed.
    QPointer<platform::TableView> m_tableView;
};
