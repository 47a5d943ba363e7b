/*
 * Describes one area as a value record filled from JSON by property name, with four keys renamed
 * by the map. Only a null type needs the hook, because an integer member cannot hold null.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

// A hot city (area) of the camera service.
class VRTArea : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString parentCode MEMBER parentCode)
    Q_PROPERTY(QVariant latitiude MEMBER latitiude)
    Q_PROPERTY(QVariant longitude MEMBER longitude)
    Q_PROPERTY(QVariant order MEMBER order)
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(QVariant count MEMBER count)
    Q_PROPERTY(QString pinYin MEMBER pinYin)
    Q_PROPERTY(QString jianPin MEMBER jianPin)
public:
    QString code;
    QString name;
    QString parentCode;
    // The key map has no entry for this, so the JSON key is spelled exactly as the member.
    QVariant latitiude;
    QVariant longitude;
    QVariant order;
    // Stays 0 when "areaType" is absent, but becomes -1 when it is null.
    qint64 type = 0;
    QVariant count;
    QString pinYin;
    QString jianPin;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // "areaType": the integer value of a number or numeric text; null gives -1.
    static bool setJSONValue(VRTArea& area, const QString& key, const QJsonValue& value);
    bool operator==(const VRTArea&) const = default;
};
