#pragma once

// The phases of the full-screen image browser, each with the page showing; all optional.
class QNFullScreenImageBrowserDelegate {
public:
    virtual ~QNFullScreenImageBrowserDelegate() = default;
    virtual void fullScreenImageBrowserWillAppear(int index) { (void)index; }
    virtual void fullScreenImageBrowserDidAppear(int index) { (void)index; }
    virtual void fullScreenImageBrowserWillDisappear(int index) { (void)index; }
    virtual void fullScreenImageBrowserDidDisappear(int index) { (void)index; }
};
