// Entry of the application: makes the application object, reads the options, and hands the
// run to the application delegate.
#include "app/AppMain.h"

int main(int argc, char** argv)
{
    return AppMain::run(argc, argv);
}
