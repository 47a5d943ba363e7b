#pragma once

#include <QObject>

namespace platform {

// Deletes object from the application object's destructor, before the application stops
// being the current one, unless it went earlier. For objects whose threads still deliver
// events (network managers): as children of the application they would go after that point,
// when an event their thread delivers finds no application and crashes the process.
void deleteBeforeApplicationEnds(QObject* object);

} // namespace platform
