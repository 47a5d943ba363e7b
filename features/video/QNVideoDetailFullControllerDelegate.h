#pragma once

// The host of the full-screen page hears that the page has closed (it then plays its own view).
class QNVideoDetailFullControllerDelegate {
public:
    virtual ~QNVideoDetailFullControllerDelegate() = default;
    virtual bool videoDetailFullController() { return false; }
};
