#pragma once

#include "services/platformserver/ZRAnswerScope.h"

#include <QString>

// The one owner of requests asked for the chosen city (the home pages' banners, news and app
// items, the weather header, the splash pictures, the city's menus): each is sent under the city
// chosen then, and its answer, success or failure, counts only while that city is still the
// chosen one (grep ZRCityScope).
class ZRCityScope : public ZRAnswerScope<ZRCityScope> {
public:
    // The city of ZRAppData now.
    static ZRCityScope current();
    // The chosen city is still the one the scope was taken under.
    bool isCurrent() const;

private:
    ZRCityScope(QString code, QString name)
        : m_code(std::move(code))
        , m_name(std::move(name))
    {
    }
    QString m_code;
    QString m_name;
};
