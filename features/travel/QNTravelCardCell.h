#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QPointer>

// A travel list row: grey around one card view, no selection style, reused by its identifier.
template <typename CellView>
class QNTravelCardCell : public platform::TableViewCell {
public:
    QNTravelCardCell(Style style, const QString& reuseIdentifier)
        : platform::TableViewCell(style, reuseIdentifier)
    {
        setSelectionStyle(SelectionStyle::None);
        setShowsSeparator(false);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: #eeeeee;"));
        m_cellView = new CellView(contentView());
    }

    CellView* cellView() const { return m_cellView; }

    // A waiting cell of the identifier, else a new one (subtitle style).
    template <typename Cell>
    static Cell* dequeue(platform::TableView* tableView, const QString& reuseIdentifier)
    {
        auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(reuseIdentifier));
        return cell ? cell : new Cell(Style::Subtitle, reuseIdentifier);
    }

private:
    QPointer<CellView> m_cellView;
};
