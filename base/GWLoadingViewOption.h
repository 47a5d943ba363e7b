#pragma once

#include <QString>

// What a loading overlay shows: the text under the spinner, and whether the overlay takes the
// touches of what it covers.
class GWLoadingViewOption {
public:
    QString loadingText() const { return m_loadingText; }
    void setLoadingText(const QString& text) { m_loadingText = text; }
    bool lockingContent() const { return m_lockingContent; }
    void setLockingContent(bool locking) { m_lockingContent = locking; }

    // "加载中..." with the content locked.
    static GWLoadingViewOption defaultOption();

private:
    QString m_loadingText;
    bool m_lockingContent = false;
};
