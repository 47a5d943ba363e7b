/*
 * Holds one violation as a value record whose properties are reached by name through Qt's
 * meta-object system. The violation query reads its answer array into a list of these records.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QVariant>

// One traffic violation of a car, as the violation query answers it.
class ZRCarWZInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString carNum MEMBER carNum)
    Q_PROPERTY(QString carLastNum MEMBER carLastNum)
    Q_PROPERTY(QString color MEMBER color)
    Q_PROPERTY(QString brand MEMBER brand)
    Q_PROPERTY(QString illegalTime MEMBER illegalTime)
    Q_PROPERTY(QString illegalAddr MEMBER illegalAddr)
    Q_PROPERTY(QString illegalInfo MEMBER illegalInfo)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString score MEMBER score)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString updateTime MEMBER updateTime)
    Q_PROPERTY(QString isDelete MEMBER isDelete)
public:
    QString id;
    QString carNum;
    QString carLastNum;
    QString color;
    QString brand;
    QString illegalTime;
    QString illegalAddr;
    QString illegalInfo;
    // A variant, unlike the text fields around it, so a number, a text and a value that never came
    // stay distinct.
    QVariant amount;
    QString score;
    QString createTime;
    QString updateTime;
    QString isDelete;

    bool operator==(const ZRCarWZInfo&) const = default;
};
