#pragma once

#include "features/video/QNVidelShortViewDelegate.h"
#include "features/video/QNVideoHomeCell2Delegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoGroupModel.h"

#include <memory>

namespace platform {
class TableView;
}

// One section of the video home, drawn by type from a group: live channels (three tiles a
// row), on-demand programmes (a "更多" header over three tiles a row), short videos (a header
// over one playing tile a row) or categories (three tiles a row with hairlines). One routine
// lays a section out from the screen's width (fractions kept) and gives its height, so the
// row's height and its drawing always agree. The white section stands below a gap of the page's
// background; every layout pass builds it anew.
class QNVideoHomeCell2 : public platform::TableViewCell, public QNVidelShortViewDelegate {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoHomeCell");

    explicit QNVideoHomeCell2(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    // A waiting cell of the table, else a new one; either way with the delegate.
    static QNVideoHomeCell2* cellWithTableView(platform::TableView* tableView, QNVideoHomeCell2Delegate* delegate);
    // The row's height: the section laid out on a blank view.
    static double heightWithContent(const QNVideoGroupModel* data);
    // Lays the section out inside view (whose frame becomes (0, top, screen width, H)), wires
    // the views' events to target when there is one, and returns top + H; 0 for a type it
    // does not know.
    static double heightWithContentByView(QWidget* view, const QNVideoGroupModel* data, QNVideoHomeCell2* target);

    // A short video of the section (child i) in a clipping frame of its own at frame, filling it.
    static QNVidelShortView* placeShortVideo(QWidget* view, const QNVideoGroupModel* data, qsizetype i,
                                             const QRectF& frame, bool isHomepage, QNVidelShortViewDelegate* target);

    std::shared_ptr<QNVideoGroupModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoGroupModel> data);
    int selectIndex() const { return m_selectIndex; }
    QNVideoHomeCell2Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoHomeCell2Delegate* delegate) { m_delegate.set(delegate); }

    // The events of the section's views (the view's tag is the child's index).
    void clicked(QWidget* tile);
    void clickedMore();

    bool videlShortViewPraise(QNVidelShortView* view) override;
    bool videlShortViewShare(QNVidelShortView* view) override;
    bool videlShortViewText(QNVidelShortView* view) override;
    bool videlShortViewImage(QNVidelShortView* view) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVideoGroupModel> m_data;
    int m_selectIndex = 0;
    platform::WeakDelegate<QNVideoHomeCell2Delegate> m_delegate;
};
