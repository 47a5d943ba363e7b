#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// The phone account's balance and arrears in yuan, as the telecom query answers them.
class ZRBalanceQuiryInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant balance MEMBER balance)
    Q_PROPERTY(QVariant arrearage MEMBER arrearage)
    Q_PROPERTY(QString url MEMBER url)
public:
    QVariant balance;
    QVariant arrearage;
    QString url;

    bool operator==(const ZRBalanceQuiryInfo&) const = default;
};
