#pragma once

#include "services/camera/VRTCityInfo.h"
#include "services/camera/VRTProvince.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The camera module's shared state: one per process, never archived. Nothing sets the cities
// after creation, so their readers take their no-city paths.
class VRTAppData {
public:
    // The one state, made on first use.
    static VRTAppData& shareInstance();

    std::optional<QList<VRTProvince>> provinceInfoList;
    QVariant currentChannelNewsId;
    QVariantList userCollectNewsList;
    bool isLogin = false;
    std::optional<ZRUserInfo> userInfo;
    std::optional<VRTCityInfo> currentCityInfo;
    std::optional<VRTCityInfo> lastTimeCityInfo;
    std::optional<QVariantList> provinceInfoArray;
    float searchHeight = 0;
    float scenerySearchHeight = 0;

private:
    VRTAppData() = default;
};
