#pragma once

#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"

// Told by the binding page that a social-network account is now bound to a registered mobile,
// with that account's mobile and password. Optional: the default does nothing.
class ZRBandingViewControllerDelegate {
public:
    virtual ~ZRBandingViewControllerDelegate() = default;
    virtual void bandingSuccessOperated(const ZRThirdPartyAccountLoginUserInfo& account) { (void)account; }
};
