/*
 * Declares a row that implements the same delegate interface it calls, which lets it stand as a
 * link in the chain from card to page. It holds the layout by shared pointer rather than by value.
 */
#pragma once

#include "features/travel/QNTravelContentCellDelegate.h"
#include "features/travel/QNTravelContentDetailCellView.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// The one row of the strategy detail: hosts the card and passes its requests on to the page.
class QNTravelContentDetailCell : public platform::TableViewCell, public QNTravelContentDetailDelegate {
    Q_OBJECT
public:
    // Used both for asking the table and for naming new rows; the two must agree or no row would
    // be found for reuse.
    static inline const QString ReuseIdentifier = QStringLiteral("travelContentDetailCellID");

    explicit QNTravelContentDetailCell(Style style = Style::Subtitle, const QString& reuseIdentifier = ReuseIdentifier,
                                       QWidget* parent = nullptr);
    static QNTravelContentDetailCell* cellWithTableView(platform::TableView* tableView);

    const std::shared_ptr<QNTravelContentDetailFrame>& travelContentDetailFrame() const { return m_frame; }
    void setTravelContentDetailFrame(const std::shared_ptr<QNTravelContentDetailFrame>& frame);
    // Null until a delegate is set, so callers test it first.
    QNTravelContentCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNTravelContentCellDelegate* delegate) { m_delegate.set(delegate); }
    QNTravelContentDetailCellView* cellView() const { return m_cellView; }

    void showContentDetailMap() override;
    void jumpDetailWithTravelId(const QString& travelId, const QString& type) override;
    void strategyPageDidFailLoad() override;

private:
    // The same object the card holds: the web height the card writes into it is seen through this
    // pointer too.
    std::shared_ptr<QNTravelContentDetailFrame> m_frame;
    platform::WeakDelegate<QNTravelContentCellDelegate> m_delegate;
    QPointer<QNTravelContentDetailCellView> m_cellView;
};
