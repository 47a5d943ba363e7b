#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Runs fn on the main (GUI) thread's event loop, later; safe from any thread. Queued on the main
// thread within a tap's send (SendGate), fn runs within it.
void dispatchMain(std::function<void()> fn);

// Runs fn on the main thread once msec milliseconds have passed on the current Clock (from
// any thread). When a context is given, the call is dropped once the context object is gone.
void dispatchAfter(int msec, std::function<void()> fn);
void dispatchAfter(int msec, const QObject* context, std::function<void()> fn);

// True on the thread of the application object.
bool isMainThread();

} // namespace platform
