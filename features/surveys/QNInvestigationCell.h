/*
 * Declares the table row that pairs a survey's precomputed frame with the view drawing it; both
 * change together through setInvestigationFrame.
 */
#pragma once

#include "features/surveys/QNInvestigationCellView.h"
#include "features/surveys/QNInvestigationtFrames.h"
#include "platform/TableViewCell.h"

#include <QPointer>

namespace platform {
class TableView;
}

// The row of one survey card; grey around the card, no selection style.
class QNInvestigationCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // Cells are queued and looked up under this key, so the constructor's default and
    // cellWithTableView have to use the same one.
    static inline const QString ReuseIdentifier = QStringLiteral("investigationCellID");

    explicit QNInvestigationCell(Style style = Style::Subtitle, const QString& reuseIdentifier = ReuseIdentifier,
                                 QWidget* parent = nullptr);
    static QNInvestigationCell* cellWithTableView(platform::TableView* tableView);

    QNInvestigationCellView* cellView() const { return m_cellView; }
    const QNInvestigationtFrames& investigationFrame() const { return m_frame; }
    void setInvestigationFrame(const QNInvestigationtFrames& frame);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QNInvestigationtFrames m_frame;
    // Becomes null by itself if Qt destroys the card, which is a child of the content view.
    QPointer<QNInvestigationCellView> m_cellView;
};
