#pragma once

// The observer of the compose page's photo grid (the page).
class QNComposePhotosDelegate {
public:
    virtual ~QNComposePhotosDelegate() = default;
    // The add button was tapped.
    virtual void addImageForCheck() {}
};
