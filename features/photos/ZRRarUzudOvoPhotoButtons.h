#pragma once

#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"

#include <QList>
#include <QMetaObject>

class ZRRarUzudOvoOperationStore;

namespace platform {
class Button;
}

// The praise and collect buttons of a photo, as the feed rows, hot tiles and the detail page
// show them: the buttons follow the shared photo's flags and counters (at once and on every
// change), and a tap changes the photo at once and sends the request in the background.
class ZRRarUzudOvoPhotoButtons {
public:
    // Observes photo for receiver's lifetime (or until the connections go).
    static QList<QMetaObject::Connection> bind(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo, QObject* receiver,
                                               platform::Button* praiseButton, platform::Button* collectButton);
    // The counter by one, the praise (or its withdrawal) sent, the flag turned.
    static void togglePraise(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo, ZRRarUzudOvoOperationStore& store);
    static void toggleCollection(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo, ZRRarUzudOvoOperationStore& store);
};
