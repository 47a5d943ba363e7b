/*
 * Holds one weather reading as a comparable value with reflected properties, whose names the key
 * map in the .cpp refers to by text.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// Today's weather of a city for the home page's pull-down header.
class ZRWeatherInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(int low MEMBER low)
    Q_PROPERTY(int hight MEMBER hight)
    Q_PROPERTY(QString smallIcon MEMBER smallIcon)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString dayOfWeek MEMBER dayOfWeek)
    Q_PROPERTY(QString bigIcon MEMBER bigIcon)
    Q_PROPERTY(QString temperatureContrast MEMBER temperatureContrast)
public:
    // Both temperatures start at 0, so an unfilled record cannot be told from a real reading of 0
    // degrees.
    int low = 0;
    int hight = 0;
    QString smallIcon;
    QString condition;
    QString dayOfWeek;
    QString bigIcon;
    QString temperatureContrast;

    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRWeatherInfo&) const = default;
};
