/*
 * Holds the points answer as text fields that Qt can read and write by name. No number is parsed
 * here, so a value that was never set stays a null text rather than zero.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// The telecom points of the user.
class ZRSkelboJiFenInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString cur_val_pnt MEMBER cur_val_pnt)
    Q_PROPERTY(QString acct_status MEMBER acct_status)
    Q_PROPERTY(QString count_pnt MEMBER count_pnt)
    Q_PROPERTY(QString last_cn MEMBER last_cn)
    Q_PROPERTY(QString cn_cust_id MEMBER cn_cust_id)
public:
    QString cur_val_pnt;
    QString acct_status;
    QString count_pnt;
    QString last_cn;
    QString cn_cust_id;

    // Texts are compared, not amounts, so "10" and "010" count as different.
    bool operator==(const ZRSkelboJiFenInfo&) const = default;
};
