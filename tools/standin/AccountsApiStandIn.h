#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/PlatformApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

namespace standin {

class SecondTermApiStandIn;

// The platform server's accounts, kept in memory from the sample platform/accounts.json: logins
// (the password deciphered with the stand-in's DES key; a wrong one refused with a description),
// registrations with the fixed SMS code (another gives "验证码错误") creating accounts, the
// registered and bound checks, social-network accounts (one bound, one new) and their binding,
// person information and points, and each user's registered cars with their deletion. The
// social sign-in page ("/standin/social/signin?network=") names the network's user id. The
// object lives as long as its server.
class AccountsApiStandIn : public QObject {
public:
    static AccountsApiStandIn* install(HttpServer& server, SecondTermApiStandIn& secondTerm);

    QString smsCode() const { return m_smsCode; }
    bool isRegistered(const QString& mobile) const { return m_accounts.find(mobile) != nullptr; }
    QString boundMobileOf(const QString& networkUserId) const { return m_boundNetworks.value(networkUserId); }
    QJsonArray carsOf(const QString& mobile) const;

private:
    struct Account {
        QString password;
        QJsonObject user;
        QJsonArray cars;
    };

    AccountsApiStandIn(HttpServer& server, SecondTermApiStandIn& secondTerm);
    void load();
    // A new account with the typed user name (the mobile when none).
    void createAccount(const QString& mobile, const QString& password, const QString& userName);
    const Account* account(const QString& mobile) const { return m_accounts.find(mobile); }

    HttpResponse login(const HttpRequest& request) const;
    HttpResponse registration(const HttpRequest& request);
    HttpResponse deleteCar(const HttpRequest& request);
    // The account record a social-network check answers (username and password of the mobile).
    QJsonObject accountRecord(const QString& mobile, bool firstLogin) const;

    QString m_smsCode;
    UserState<Account> m_accounts;
    QHash<QString, QString> m_boundNetworks; // network user id -> mobile
    QHash<QString, QString> m_signInAccounts; // network -> the user id its sign-in names
    int m_nextUserId = 8001;
};

} // namespace standin
