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

    // A list page's answer to a row's praise button: the button disabled, the vote count moved
    // by one at once (down when the button is selected), the praise or its withdrawal sent; on
    // success the button turns, shows the count and is enabled, on failure it is only enabled.
    static void answerPraise(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo);
    // The same for collecting, sent only while the button and the photo's flag agree (else the
    // button stays disabled); success turns both, moves the collect count and shows it.
    static void answerCollection(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo);
};
