#pragma once

#include <functional>

// Runs the event loop until done() holds or timeoutMs pass; false on the timeout.
bool spinUntil(const std::function<bool()>& done, int timeoutMs);
