#pragma once

#include "platform/ShareContent.h"
#include "platform/ShareTarget.h"

#include <QHash>
#include <QObject>
#include <QUrl>

class QWidget;

namespace platform {

class ShareSheet;
class ShareSheetDelegate;

// The social-share kit: the application key, each network's identifiers, the share targets
// in the order the sheet lists them, and each target's content. Its sheet hands a chosen
// target's link to the desktop (http and https only) or copies text and link to the clipboard.
class ShareService : public QObject {
    Q_OBJECT
public:
    static ShareService& shared();

    void setAppKey(const QString& appKey) { m_appKey = appKey; }
    QString appKey() const { return m_appKey; }

    void setMessengerAppId(const QString& appId, const QString& appSecret, const QString& url);
    void setSecondMessengerAppKey(const QString& appKey, const QString& url);
    void setQQAppId(const QString& appId, const QString& appKey, const QString& url);
    void setQQSupportWebView(bool allow) { m_qqThroughWeb = allow; }
    // Where the microblog's single sign-on returns to.
    void setMicroblogRedirectURL(const QString& url) { m_microblogRedirectUrl = url; }
    QString microblogRedirectURL() const { return m_microblogRedirectUrl; }
    bool qqSupportsWebView() const { return m_qqThroughWeb; }

    QString messengerAppId() const { return m_messengerAppId; }
    QString messengerUrl() const { return m_messengerUrl; }
    QString secondMessengerUrl() const { return m_secondMessengerUrl; }
    QString qqAppId() const { return m_qqAppId; }
    QString qqUrl() const { return m_qqUrl; }

    void setShareTargets(const QList<ShareTarget>& targets) { m_targets = targets; }
    QList<ShareTarget> shareTargets() const { return m_targets; }

    // The content one target sends; kept until it is changed.
    ShareContent& content(ShareTarget target) { return m_contents[target]; }
    ShareContent content(ShareTarget target) const { return m_contents.value(target); }

    // The general title.
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }

    // Shows the sheet over parent with the given targets (the configured ones when empty). The
    // delegate, which must outlive the sheet, is told once how it ended.
    ShareSheet* presentShareSheet(QWidget* parent, const QString& appKey, const QString& text, const QImage& image,
                                  const QList<ShareTarget>& targets, ShareSheetDelegate* delegate);

    // True for an address handed back by a configured network (its scheme is that network's
    // application id).
    bool handleOpenURL(const QUrl& url) const;
    void applicationDidBecomeActive() {}

private:
    ShareService() = default;

    int openTarget(ShareTarget target) const;
    int copyLink(const QString& text, const QList<ShareTarget>& targets) const;

    QString m_appKey;
    QString m_messengerAppId;
    QString m_messengerAppSecret;
    QString m_messengerUrl;
    QString m_secondMessengerAppKey;
    QString m_secondMessengerUrl;
    QString m_qqAppId;
    QString m_qqAppKey;
    QString m_qqUrl;
    bool m_qqThroughWeb = false;
    QString m_microblogRedirectUrl;
    QList<ShareTarget> m_targets;
    QHash<ShareTarget, ShareContent> m_contents;
    QString m_title;
};

} // namespace platform
