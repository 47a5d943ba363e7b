#pragma once

#include "platform/ShareContent.h"
#include "platform/ShareTarget.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

class ShareSheet;
class ShareSheetDelegate;

// The social-share kit: the application key, each network's identifiers, the share targets
// in the order the sheet lists them, and each target's content. Its sheet hands a chosen
// target's link to the desktop (http and https only; a tip tells the user when nothing here
// can open it) or copies the text, and the link unless the text names it, to the clipboard
// and says so.
//
// It also posts a text and a picture directly, without its sheet, to social networks the user
// has authorised. Authorising goes through the social sign-in (SocialLoginService: its
// confirmation, then the sign-in address), whose access token and its expiry the kit keeps in
// the credential store, never on the console; revoking forgets them. A post goes as a
// multipart form to the configured post address ("networks", "text", one "token_<network>" per
// network, and the picture as "image"), whose JSON answer names the response code under
// "code". Each call answers once, on the main thread, with a response code: 200 done; 5052
// cancelled (the user declined to sign in again to a network whose authorisation expired);
// anything else failed (no network given, no post address, a failed or unreadable answer, or
// the code the answer names).
class ShareService : public QObject {
    Q_OBJECT
public:
    // The networks a direct post can go to.
    static inline const QString MicroblogNetwork = QStringLiteral("microblog");
    static inline const QString SecondMicroblogNetwork = QStringLiteral("secondMicroblog");
    static inline const QString DoubanNetwork = QStringLiteral("douban");

    static constexpr int SuccessCode = 200;
    static constexpr int CancelledCode = 5052;
    static constexpr int NoNetworkCode = 400;
    static constexpr int FailedCode = 510;
    static constexpr int NotAvailableCode = 503;
    static inline const QString CopiedTip = QStringLiteral("链接已复制");
    using Completion = std::function<void(int responseCode)>;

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

    // --- direct posts
    // Where posts go; only http and https addresses are taken.
    QUrl postAddress() const { return m_postAddress; }
    void setPostAddress(const QUrl& address);
    // The wall clock that token expiry is read on (the system's unless a test sets one).
    void setCurrentDateSource(std::function<QDateTime()> source) { m_now = std::move(source); }

    // Signs in to the network (its confirmation covers over's window) and keeps the token: 200
    // once it is kept; the sign-in's own code otherwise.
    void authorize(const QString& network, QWidget* over, Completion completion);
    // Forgets the network's token; answers 200.
    void revoke(const QString& network, Completion completion);
    // True while the kit holds a token for the network that has not expired.
    bool isOauthAndTokenNotExpired(const QString& network) const;
    // Posts text and image to the networks (in that order), first signing in again to those
    // whose authorisation is missing or expired.
    void postDirectly(const QString& text, const QImage& image, const QStringList& networks, QWidget* over,
                      Completion completion);

    // The credential-store keys of a network's token and its expiry (ISO date, UTC).
    static QString tokenKey(const QString& network);
    static QString expiryKey(const QString& network);

private:
    ShareService() = default;

    // Authorises the networks from the index on that need it, then sends the post.
    void authorizeThenPost(const QString& text, const QImage& image, const QStringList& networks, int index,
                           QWidget* over, Completion completion);
    void sendPost(const QString& text, const QImage& image, const QStringList& networks, Completion completion);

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
    QUrl m_postAddress;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTimeUtc(); };
};

} // namespace platform
