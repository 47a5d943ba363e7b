/*
 * Carries one advert from JSON to the page as a value that can be copied and compared.
 * JSONTransformers() converts ios_pic during mapping, so commonInfoImageURLString() can hand it
 * out without further work.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One advert of a banner group; its picture address is made absolute when mapped.
class ZRAdvsBannerInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString group MEMBER group)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QVariant order MEMBER order)
    Q_PROPERTY(QString android_pic MEMBER android_pic)
    Q_PROPERTY(QString ios_pic MEMBER ios_pic)
public:
    QVariant id;
    QString group;
    QString title;
    QString url;
    QVariant order;
    // Has no transformer, so unlike ios_pic it is not made absolute.
    QString android_pic;
    QString ios_pic;

    QString commonInfoTitle() const { return QStringLiteral(""); }
    QString commonInfoImageURLString() const { return ios_pic; }

    static platform::TransformerMap JSONTransformers();

    bool operator==(const ZRAdvsBannerInfo&) const = default;
};
