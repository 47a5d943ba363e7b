#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace audiostationtest {

// Sets the phone screen's width for one test and puts the former size back.
class ScreenWidth {
public:
    explicit ScreenWidth(int width)
        : m_former(qgetenv("CITYMEDIA_SCREEN_SIZE"))
    {
        set(width);
    }
    ~ScreenWidth()
    {
        if (m_former.isNull())
            qunsetenv("CITYMEDIA_SCREEN_SIZE");
        else
            qputenv("CITYMEDIA_SCREEN_SIZE", m_former);
    }
    ScreenWidth(const ScreenWidth&) = delete;
    ScreenWidth& operator=(const ScreenWidth&) = delete;
    static void set(int width) { qputenv("CITYMEDIA_SCREEN_SIZE", QByteArray::number(width) + "x568"); }

private:
    QByteArray m_former;
};

} // namespace audiostationtest
