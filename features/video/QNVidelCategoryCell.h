#pragma once

#include "features/video/QNVidelCategoryCellDelegate.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVidelCategoryModel.h"

#include <QList>

namespace platform {
class TableView;
}

// A row of up to three square category buttons, a third of the screen wide each, with grey
// hairlines between and under them (and above the first row).
class QNVidelCategoryCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("Cell");
    explicit QNVidelCategoryCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);
    static QNVidelCategoryCell* cellWithTableView(platform::TableView* tableView);
    // A third of the screen's width.
    static double heightWithContent();

    platform::IndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const platform::IndexPath& indexPath) { m_indexPath = indexPath; }
    QList<QNVidelCategoryModel> dataArray() const { return m_dataArray; }
    void setDataArray(const QList<QNVidelCategoryModel>& dataArray) { m_dataArray = dataArray; }
    int selectIndex() const { return m_selectIndex; }
    QNVidelCategoryCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVidelCategoryCellDelegate* delegate) { m_delegate.set(delegate); }

    void clicked(int index);
    void layoutSubviews() override;

private:
    platform::IndexPath m_indexPath;
    QList<QNVidelCategoryModel> m_dataArray;
    int m_selectIndex = 0;
    platform::WeakDelegate<QNVidelCategoryCellDelegate> m_delegate;
};
