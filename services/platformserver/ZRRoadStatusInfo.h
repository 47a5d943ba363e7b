#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One road status as the lists show it: its title and its colour.
class ZRRoadStatusInfo {
public:
    ZRRoadStatusInfo() = default;
    ZRRoadStatusInfo(const QString& title, const QColor& backgroundColor)
        : title(title)
        , backgroundColor(backgroundColor)
    {
    }

    QString title;
    QColor backgroundColor;

    // The six statuses in code order (code n at n - 1): "顺畅", "缓慢", "道路封锁", "拥堵", "事故",
    // "警察执法" with their colours.
    static const QList<ZRRoadStatusInfo>& roadStatusArray();
    // The row of a status code, or nullptr outside 1 to 6.
    static const ZRRoadStatusInfo* forStatus(int status);
};
