#pragma once

#include "features/video/QNVidelShortView.h"
#include "platform/TableView.h"

#include "features/video/QNVidelShortCellDelegate.h"
#include "features/video/QNVidelShortViewDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVidelShort_listModel.h"

#include <QPointer>
#include <memory>

// A row of the short-video list: one inline short-video tile (list style), made anew at every
// layout pass from the row's record, 9/16 of the screen width high; the tile's calls go to the
// list with the cell.
class QNVidelShortCell : public platform::TableViewCell, public QNVidelShortViewDelegate {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVidelShortCell");

    explicit QNVidelShortCell(QWidget* parent = nullptr);
    static QNVidelShortCell* cellWithTableView(platform::TableView* tableView, QNVidelShortCellDelegate* delegate);
    static double heightWithContent(const QNVidelShort_listModel* model = nullptr);

    std::shared_ptr<QNVidelShort_listModel> model() const { return m_model; }
    void setModel(std::shared_ptr<QNVidelShort_listModel> model);
    QNVidelShortCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVidelShortCellDelegate* delegate) { m_delegate.set(delegate); }
    QNVidelShortView* tile() const { return m_tile; }

    void layoutSubviews() override;

    bool videlShortViewPraise(QNVidelShortView* view) override;
    bool videlShortViewShare(QNVidelShortView* view) override;
    bool videlShortViewText(QNVidelShortView* view) override;
    bool videlShortViewImage(QNVidelShortView* view) override;

private:
    std::shared_ptr<QNVidelShort_listModel> m_model;
    platform::WeakDelegate<QNVidelShortCellDelegate> m_delegate;
    QPointer<QNVidelShortView> m_tile;
};
