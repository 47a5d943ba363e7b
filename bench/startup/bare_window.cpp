// A bare Qt window of the given size: the yardstick for the application's start-up. With
// "text", it also draws the three tab titles in the application's font, so the cost of the
// first text (the font configuration and the font files) can be told from the rest.
#include "FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    FirstPaintProbe::markMainEntered();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(1, QStringLiteral("375")).toInt();
    const int height = args.value(2, QStringLiteral("667")).toInt();
    FirstPaintProbe::install([](QWidget* widget) { return widget->isWindow(); });
    QWidget window;
    window.setFixedSize(width, height);
    if (args.value(3) == QLatin1String("text")) {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(14);
        auto* titles = new QLabel(QStringLiteral("首页　发现　个人中心"), &window);
        titles->setFont(font);
        titles->setGeometry(0, height - 49, width, 49);
    }
    window.show();
    return app.exec();
}
