/*
 * Holds one item's detail as plain texts and lists of texts, each reachable as a Qt property of
 * the same name. The class computes nothing: a member left unfilled stays a null text or an empty
 * list, so a reader should expect either.
 */
#pragma once

#include "platform/Record.h"

#include <QString>
#include <QStringList>

// One travel content item in detail.
class QNTravelDetail : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QStringList pic_url MEMBER pic_url)
    Q_PROPERTY(QString item_id MEMBER item_id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString add MEMBER add)
    Q_PROPERTY(QString business_hours MEMBER business_hours)
    Q_PROPERTY(QString feature MEMBER feature)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QStringList location MEMBER location)
    Q_PROPERTY(QString intro MEMBER intro)
    Q_PROPERTY(QString traffic MEMBER traffic)
    Q_PROPERTY(QStringList others MEMBER others)
    Q_PROPERTY(QString coupon_id MEMBER coupon_id)
    Q_PROPERTY(QString coupon_pic_url MEMBER coupon_pic_url)
    Q_PROPERTY(QString coupon_title MEMBER coupon_title)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString validity MEMBER validity)
public:
    QString type;
    // A list here, whereas QNTravel has a single text under the same name.
    QStringList pic_url;
    QString item_id;
    QString title;
    QString add;
    QString business_hours;
    QString feature;
    QString tel;
    QString tag;
    // Kept as text, so it needs converting before any arithmetic.
    QString price;
    QStringList location;
    QString intro;
    QString traffic;
    QStringList others;
    // Plain text, unlike the QNJsonText member of the same name in QNMainCouponModel.
    QString coupon_id;
    QString coupon_pic_url;
    QString coupon_title;
    QString category;
    QString validity;
    bool operator==(const QNTravelDetail&) const = default;
};
