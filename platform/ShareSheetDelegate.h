#pragma once

#include <QVariantMap>

namespace platform {

// Told once when a share sheet ends: by a chosen target, the copied link, or a cancel.
class ShareSheetDelegate {
public:
    // Response codes of the finish callback.
    enum ResponseCode { Success = 200, Failed = 500, Cancelled = 499 };

    virtual ~ShareSheetDelegate() = default;

    // response: "target" (a target id, "copyLink", or empty on cancel) and "responseCode".
    virtual void didFinishShare(const QVariantMap& response) = 0;
};

} // namespace platform
