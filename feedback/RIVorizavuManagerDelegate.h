#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

class RIVorizavuManager;

// Told the outcome of the manager's calls, on the main thread. Each callback does nothing
// unless overridden, so a delegate implements only those of the calls it makes.
class RIVorizavuManagerDelegate {
public:
    virtual ~RIVorizavuManagerDelegate() = default;

    // A new opinion or a reply: 0 accepted, 1 no usable answer, else the server's "resp_code";
    // on a non-zero result the manager's error() holds the failure.
    virtual void feedbackDidAdded(RIVorizavuManager* manager, int result)
    {
        (void)manager;
        (void)result;
    }
    // The opinion list ("datas"), or nothing on a failure.
    virtual void feedbackListDidReceived(RIVorizavuManager* manager, const std::optional<QJsonArray>& feedbackList)
    {
        (void)manager;
        (void)feedbackList;
    }
    // The whole answer of a conversation (its "datas" holds the messages), or nothing on a failure.
    virtual void feedbackInfoDidReceived(RIVorizavuManager* manager, const std::optional<QJsonObject>& feedbackInfo)
    {
        (void)manager;
        (void)feedbackInfo;
    }
};
