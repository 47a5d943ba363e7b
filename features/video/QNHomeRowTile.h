#pragma once

#include "platform/Control.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"

#include <QRectF>
#include <QWidget>

// How the media homes' rows place a tile: tagged with its item's index, showing that item of
// the row's group, at its frame, its tap handed to the row's clicked(tile) when there is a row.
class QNHomeRowTile {
public:
    template <typename Tile, typename Model, typename Group, typename Row>
    static Tile* place(QWidget* view, const Group* group, qsizetype i, const QRectF& frame, Row* row)
    {
        auto* tile = new Tile(view);
        platform::ViewTag::setTag(tile, int(i));
        tile->setData(group->template child<Model>(i));
        platform::ViewFrame::setFrame(tile, frame);
        tile->show();
        if (row)
            QObject::connect(tile, &platform::Control::touchUpInside, row, [row, tile] { row->clicked(tile); });
        return tile;
    }
};
