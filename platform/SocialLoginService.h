#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

// Sign-in through a social network (the microblog network or "qq"), answering with a response
// code and the network's user id. No vendor kit is reachable here: the local form asks the user
// to confirm in an alert, then asks the configured sign-in address (GET with "network" in the
// query) for the account, whose JSON answer names the user id under "usid", and the network's
// access token and its lifetime in seconds under "accessToken" and "expiresIn". Codes: 200
// signed in; anything else (cancelled, no address, a failed or unreadable answer) means no
// account. The token goes to the caller (the share kit keeps it in the credential store) and is
// never logged.
class SocialLoginService {
public:
    static inline const QString MicroblogNetwork = QStringLiteral("microblog");
    static inline const QString QQNetwork = QStringLiteral("qq");
    static constexpr int SuccessCode = 200;
    static constexpr int CancelledCode = 499;
    static constexpr int FailedCode = 502;
    static constexpr int NotAvailableCode = 503;

    struct Response {
        int responseCode = 0;
        QString usid; // the network's user id; empty unless the code is 200
        QString accessToken;
        qint64 expiresIn = 0; // seconds
    };
    using Completion = std::function<void(const Response& response)>;

    static SocialLoginService& shared();

    QUrl signInAddress() const { return m_signInAddress; }
    // Only http and https addresses are taken; anything else leaves the service without one.
    void setSignInAddress(const QUrl& address);

    // Calls completion exactly once, on the main thread; at once with NotAvailableCode when there
    // is no sign-in address.
    void loginWithNetwork(const QString& network, QWidget* over, Completion completion);

    // The network's name as the user reads it.
    static QString displayName(const QString& network);

private:
    SocialLoginService() = default;
    void signIn(const QString& network, Completion completion);

    QUrl m_signInAddress;
};

} // namespace platform
