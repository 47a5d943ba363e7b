#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRAdvsBannerInfo.h"

#include <QList>
#include <QString>

// One banner group of the home page and its adverts, in answer order.
class ZRMainBanner : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString group MEMBER group)
    Q_PROPERTY(QList<ZRAdvsBannerInfo> banner_advs MEMBER banner_advs)
public:
    QString group;
    QList<ZRAdvsBannerInfo> banner_advs;

    bool operator==(const ZRMainBanner&) const = default;
};
