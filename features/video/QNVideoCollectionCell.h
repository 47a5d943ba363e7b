/*
 * Declares a table row that shows a short slice of a longer record list and reports taps to its
 * owner. The owner takes a row from cellWithTableView, hands it records with setDataArray and,
 * when called back, reads selectIndex to learn which one was meant.
 */
#pragma once

#include "features/video/QNVideoCollectionCellDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoCollectionModel.h"

#include <QList>
#include <memory>

// A row of up to three favourite tiles, (W − 26) / 3 wide, 6 points apart and 7 from the edges.
class QNVideoCollectionCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // Used both to construct the row and to dequeue it; the two must agree for recycling to work.
    static inline const QString ReuseIdentifier = QStringLiteral("Cell");

    explicit QNVideoCollectionCell(QWidget* parent = nullptr);
    static QNVideoCollectionCell* cellWithTableView(platform::TableView* tableView,
                                                    QNVideoCollectionCellDelegate* delegate);
    // W / 3 / 11 × 16.
    static double heightWithContent();

    QList<std::shared_ptr<QNVideoCollectionModel>> dataArray() const { return m_dataArray; }
    void setDataArray(const QList<std::shared_ptr<QNVideoCollectionModel>>& dataArray);
    int selectIndex() const { return m_selectIndex; }
    QNVideoCollectionCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoCollectionCellDelegate* delegate) { m_delegate.set(delegate); }

    void clicedSel(int index);
    void layoutSubviews() override;

private:
    QList<std::shared_ptr<QNVideoCollectionModel>> m_dataArray;
    // Place in the row, 0 to 2, of the last tile reported; it stays 0 until a tap has been.
    int m_selectIndex = 0;
    platform::WeakDelegate<QNVideoCollectionCellDelegate> m_delegate;
};
