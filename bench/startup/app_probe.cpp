// The application as it starts for a user, with a probe that reports the first paint of the
// main tab bar (see FirstPaintProbe).
#include "FirstPaintProbe.h"
#include "app/AppMain.h"
#include "platform/TabBar.h"

#include <QCoreApplication>

namespace {

void installTabBarProbe()
{
    FirstPaintProbe::install([](QWidget* widget) { return qobject_cast<platform::TabBar*>(widget) != nullptr; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTabBarProbe)

int main(int argc, char** argv)
{
    FirstPaintProbe::markMainEntered();
    return AppMain::run(argc, argv);
}
