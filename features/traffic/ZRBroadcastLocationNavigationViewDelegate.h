#pragma once

class QAbstractButton;

// What the road map's button column tells its delegate; a delegate answers only what it
// overrides.
class ZRBroadcastLocationNavigationViewDelegate {
public:
    virtual ~ZRBroadcastLocationNavigationViewDelegate() = default;
    virtual void broadcastButtonTouched(QAbstractButton* button) { (void)button; }
    virtual void locationButtonTouched(QAbstractButton* button) { (void)button; }
    virtual void navigationButtonTouched(QAbstractButton* button) { (void)button; }
};
