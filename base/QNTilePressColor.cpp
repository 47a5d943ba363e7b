/*
 * Colours a tile through its touch signals: grey on touch down, white again on each of the three
 * ways a touch ends. The tile is also the context of the connections, so they end with it and the
 * captured pointer is not used afterwards.
 */
#include "base/QNTilePressColor.h"

#include "platform/Control.h"
#include "platform/ViewColors.h"

void QNTilePressColor::install(platform::Control* tile)
{
    if (!tile)
        return;
    const QColor pressed(0xe2, 0xe2, 0xe2);
    platform::ViewColors::setBackgroundColor(tile, Qt::white);
    QObject::connect(tile, &platform::Control::touchDown, tile,
                     [tile, pressed] { platform::ViewColors::setBackgroundColor(tile, pressed); });
    auto release = [tile] { platform::ViewColors::setBackgroundColor(tile, Qt::white); };
    QObject::connect(tile, &platform::Control::touchUpInside, tile, release);
    QObject::connect(tile, &platform::Control::touchUpOutside, tile, release);
    QObject::connect(tile, &platform::Control::touchCancel, tile, release);
}
