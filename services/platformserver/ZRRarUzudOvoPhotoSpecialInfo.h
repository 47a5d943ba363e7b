/*
 * Holds one photo topic as text fields that are also Qt properties, with a converter for the
 * picture address.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// One photo topic; its picture address is made absolute when mapped.
class ZRRarUzudOvoPhotoSpecialInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString subjectName MEMBER subjectName)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString orderNum MEMBER orderNum)
    Q_PROPERTY(QString isUse MEMBER isUse)
    Q_PROPERTY(QString createTime MEMBER createTime)
public:
    QString id;
    QString subjectName;
    QString imageUrl;
    QString userName;
    // Text, not a number: compared as strings, "10" comes before "9".
    QString orderNum;
    QString isUse;
    QString createTime;

    static platform::TransformerMap JSONTransformers();
    // Compares the fields by value, so topics with the same id but different subjectName are
    // unequal.
    bool operator==(const ZRRarUzudOvoPhotoSpecialInfo&) const = default;
};
