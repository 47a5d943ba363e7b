/*
 * Declares the cell that stands between a detail view and its page. It implements the same
 * interface that it calls: the view reports taps to the cell through it, and the cell repeats them
 * to its own delegate.
 */
#pragma once

#include "features/travel/QNTravelSceneCellDelegate.h"
#include "features/travel/QNTravelSceneDetailCellView.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

namespace platform {
class TableView;
}

// The one row of a content detail: hosts the row's view and passes its taps on to the page.
class QNTravelSceneDetailCell : public platform::TableViewCell, public QNTravelSceneDetailNaverDelegate {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("travelSceneDetailCellID");

    explicit QNTravelSceneDetailCell(Style style = Style::Subtitle, const QString& reuseIdentifier = ReuseIdentifier,
                                     QWidget* parent = nullptr);
    static QNTravelSceneDetailCell* cellWithTableView(platform::TableView* tableView);

    const QNTravelSceneDetailFrame& travelSceneDetailFrame() const { return m_frame; }
    void setTravelSceneDetailFrame(const QNTravelSceneDetailFrame& frame);
    QNTravelSceneCellDelegate* delegate() const { return m_delegate.get(); }
    // A new cell has no delegate, so the page has to set itself on the cell it gets from
    // cellWithTableView(), or the taps go nowhere.
    void setDelegate(QNTravelSceneCellDelegate* delegate) { m_delegate.set(delegate); }
    QNTravelSceneDetailCellView* cellView() const { return m_cellView; }

    void mapNavigation() override;
    void jumpCouponWithCouponid(const QString& couponId) override;
    void callUpWithPhoneNo(const QString& phoneNo) override;

private:
    // A copy separate from the one the view keeps; setTravelSceneDetailFrame() updates both
    // together.
    QNTravelSceneDetailFrame m_frame;
    platform::WeakDelegate<QNTravelSceneCellDelegate> m_delegate;
    // Created as a child of contentView(), which deletes it through Qt's parent ownership.
    QPointer<QNTravelSceneDetailCellView> m_cellView;
};
