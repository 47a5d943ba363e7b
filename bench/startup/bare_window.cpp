// A bare Qt window of the given size: the yardstick for the application's start-up.
#include "FirstPaintProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    FirstPaintProbe::markMainEntered();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(1, QStringLiteral("375")).toInt();
    const int height = args.value(2, QStringLiteral("667")).toInt();
    FirstPaintProbe::install([](QWidget*) { return true; });
    QWidget window;
    window.setFixedSize(width, height);
    window.show();
    return app.exec();
}
