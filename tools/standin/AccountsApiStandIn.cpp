/*
 * Answers account requests from tables held in memory: accounts by mobile, the mobile each network
 * user id is bound to, and the user id each social network signs in with. The constructor fills
 * them through load(), then registers plain GET routes on the HTTP server and signed actions on
 * SecondTermApiStandIn, so both kinds of request see the same state. Registrations, bindings and
 * car deletions change that state and show in later answers, but nothing here writes it back to
 * the sample. Each family of requests has its own envelope, and a refusal must use the envelope of
 * its family.
 */
#include "tools/standin/AccountsApiStandIn.h"

#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/SecondTermApiStandIn.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StandInWebPages.h"
#include "tools/standin/StationApiStandIn.h"

#include <QJsonDocument>

namespace standin {

namespace {

using Platform = PlatformApiStandIn;
using Call = PlatformApiStandIn::Call;

// The envelope helpers below, the registration answers and the social sign-in all end here, so
// they share one compact JSON form.
HttpResponse accountsJson(const QJsonObject& answer)
{
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

// The "result_code" envelope of the signed requests.
HttpResponse accountsAnswer(const QJsonValue& data, const QString& description = QStringLiteral("操作成功"))
{
    // The code is the number 0 here, while the path envelope below carries it as the text "0"; the
    // two are not interchangeable for a client that checks the type.
    return accountsJson({{QStringLiteral("result_code"), 0},
                         {QStringLiteral("result_desc"), description},
                         {QStringLiteral("data"), data}});
}

// The "responseCode" envelope of the path requests.
HttpResponse accountsPathAnswer(const QJsonValue& data, const QString& message)
{
    return accountsJson({{QStringLiteral("responseCode"), QStringLiteral("0")},
                         {QStringLiteral("msgInfo"), message},
                         {QStringLiteral("msgDetailInfo"), QString()},
                         {QStringLiteral("data"), data}});
}

// Carries no "data" key, unlike the success answer, and gives the message in both text fields.
HttpResponse accountsPathRefusal(const QString& message)
{
    return accountsJson({{QStringLiteral("responseCode"), QStringLiteral("1")},
                         {QStringLiteral("msgInfo"), message},
                         {QStringLiteral("msgDetailInfo"), message}});
}

// Percent escapes are decoded, so callers compare and store plain text. A key missing from the
// query gives an empty string, which the handlers treat like an empty value.
QString accountsQueryField(const HttpRequest& request, const QString& key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

// An absent key reaches Platform::text as an undefined JSON value, not as an empty string.
QString accountsText(const QJsonObject& fields, const QString& key)
{
    return Platform::text(fields.value(key));
}

} // namespace

// The server becomes the QObject parent and deletes the object, so the caller must not delete the
// returned pointer.
AccountsApiStandIn* AccountsApiStandIn::install(HttpServer& server, SecondTermApiStandIn& secondTerm)
{
    return new AccountsApiStandIn(server, secondTerm);
}

// Text that does not parse as a JSON object yields an empty one, so the loops below run zero times
// and no mobile is registered.
void AccountsApiStandIn::load()
{
    const QJsonObject sample =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/accounts.json"))).object();
    m_smsCode = sample.value(QStringLiteral("smsCode")).toString();
    for (const QJsonValue& value : sample.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject entry = value.toObject();
        // The mobile is the key of every later lookup. A second entry with the same mobile
        // overwrites the password, user and cars of the first.
        Account& account = m_accounts.of(entry.value(QStringLiteral("mobile")).toString());
        account.password = entry.value(QStringLiteral("password")).toString();
        account.user = entry.value(QStringLiteral("user")).toObject();
        account.cars = entry.value(QStringLiteral("cars")).toArray();
    }
    // Keys are network user ids and values are mobiles, the direction in which firstLogin looks
    // them up.
    const QJsonObject bound = sample.value(QStringLiteral("boundNetworkAccounts")).toObject();
    for (auto it = bound.begin(); it != bound.end(); ++it)
        m_boundNetworks.insert(it.key(), it.value().toString());
    const QJsonObject signIn = sample.value(QStringLiteral("signIn")).toObject();
    for (auto it = signIn.begin(); it != signIn.end(); ++it)
        m_signInAccounts.insert(it.key(), it.value().toString());
}

// Both callers check isRegistered() first; on a known mobile this would replace the password and
// person information under a new id, while the cars stayed.
void AccountsApiStandIn::createAccount(const QString& mobile, const QString& password, const QString& userName)
{
    Account& account = m_accounts.of(mobile);
    account.password = password;
    const int id = m_nextUserId++;
    // The station gets the same id and password, so the new account is known there as well. Ids
    // count up from 8001, the next account getting 8002.
    StationApiStandIn::addRegisteredAccount(QString::number(id), password);
    // The id appears twice, as the text "8001" and as the number 8001. The points start as a
    // number because the points page reads them with toInteger().
    account.user = {
        {QStringLiteral("id"), QString::number(id)},
        {QStringLiteral("userId"), id},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("userName"), userName.isEmpty() ? mobile : userName},
        {QStringLiteral("iconUrl"), QString()},
        {QStringLiteral("real_points"), 0},
        {QStringLiteral("levelName"), QStringLiteral("新手")},
        {QStringLiteral("gradeScore"), QStringLiteral("0")},
        {QStringLiteral("low"), QStringLiteral("0")},
        {QStringLiteral("high"), QStringLiteral("100")},
    };
}

// Gives an empty array for an unknown mobile, so the caller cannot tell that apart from an account
// without cars.
QJsonArray AccountsApiStandIn::carsOf(const QString& mobile) const
{
    const Account* owner = account(mobile);
    return owner ? owner->cars : QJsonArray();
}

// Builds the record from two independent lookups, the account and the binding. For an unbound
// network id, firstLogin passes an empty mobile and true: with no account under the empty key,
// username and password are empty, "is_first_login" is "true" and "is_banding" is "false". The
// flags are text, not JSON booleans.
QJsonObject AccountsApiStandIn::accountRecord(const QString& mobile, bool firstLogin) const
{
    const Account* owner = account(mobile);
    // The hash is keyed by network user id, so a mobile has to be searched among the values. The
    // empty mobile is ruled out first, since it stands for "no binding found".
    const bool bound = !mobile.isEmpty()
        && std::find(m_boundNetworks.cbegin(), m_boundNetworks.cend(), mobile) != m_boundNetworks.cend();
    return {
        {QStringLiteral("username"), owner ? mobile : QString()},
        {QStringLiteral("password"), owner ? owner->password : QString()},
        {QStringLiteral("is_first_login"), firstLogin ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("is_banding"), bound ? QStringLiteral("true") : QStringLiteral("false")},
    };
}

// The handlers registered here capture this, so neither the server nor secondTerm may call them
// once the object is gone.
AccountsApiStandIn::AccountsApiStandIn(HttpServer& server, SecondTermApiStandIn& secondTerm)
    : QObject(&server)
{
    load();
    server.route(QByteArray("GET"),
                 QStringLiteral("/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin"),
                 [this](const HttpRequest& request) { return login(request); });
    server.route(QByteArray("GET"),
                 QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister"),
                 [this](const HttpRequest& request) { return registration(request); });
    // An unknown mobile is answered as a success with an empty list, not as a refusal.
    server.route(QByteArray("GET"), QStringLiteral("/civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt"),
                 [this](const HttpRequest& request) {
                     return accountsPathAnswer(carsOf(accountsQueryField(request, QStringLiteral("mobile"))),
                                               QStringLiteral("查询成功"));
                 });
    server.route(QByteArray("GET"), QStringLiteral("/civra/service/personalcenter/pcrelevance/disableKeyGroup"),
                 [this](const HttpRequest& request) { return deleteCar(request); });
    // The points record names the points of the account its address gives.
    server.route(QByteArray("GET"), StandInWebPages::RoutePrefix + QStringLiteral("points.html"),
                 [this](const HttpRequest& request) {
                     // The placeholder is filled in this request's own page, so each request shows
                     // the current points. An unknown mobile shows "0", and so does a
                     // "real_points" that is not a whole JSON number, because toInteger() then
                     // falls back to 0.
                     HttpResponse page = StandInWebPages::answer(QStringLiteral("points.html"));
                     const Account* owner = account(accountsQueryField(request, QStringLiteral("mobile")));
                     const QString points =
                         owner ? QString::number(owner->user.value(QLatin1String("real_points")).toInteger()) : QStringLiteral("0");
                     page.body.replace("{{points}}", points.toUtf8());
                     return page;
                 });
    server.route(QByteArray("GET"), QStringLiteral("/standin/social/signin"), [this](const HttpRequest& request) {
        // A missing "network" field and an unlisted network both end as an empty id and get the
        // 404 below.
        const QString usid = m_signInAccounts.value(accountsQueryField(request, QStringLiteral("network")));
        if (usid.isEmpty())
            return HttpResponse::json(R"({"error":"unknown network"})", 404);
        // Tokens last a week.
        return accountsJson({{QStringLiteral("usid"), usid},
                             {QStringLiteral("accessToken"), QStringLiteral("standin-token-") + usid},
                             {QStringLiteral("expiresIn"), 7 * 24 * 3600}});
    });

    const QString user = QStringLiteral("/civra-api-client-major/civra/service/user/");
    // The answer is the number 1 or 0 in "data"; an unregistered mobile is not a refusal here.
    secondTerm.answer(user + QStringLiteral("isRegisterMobile"), [this](const Call& call) {
        return accountsAnswer(isRegistered(accountsText(call.fields, QStringLiteral("mobile"))) ? 1 : 0);
    });
    // Compares the code alone and changes nothing, so the same code can be used again in the
    // registration that follows.
    secondTerm.answer(user + QStringLiteral("verifyCaptcha"), [this](const Call& call) {
        if (accountsText(call.fields, QStringLiteral("captcha")) != m_smsCode)
            return Platform::refusal(QStringLiteral("验证码错误"));
        return accountsAnswer(QJsonValue::Null);
    });
    secondTerm.answer(user + QStringLiteral("isBandingMobile"), [this](const Call& call) {
        return accountsAnswer(accountRecord(accountsText(call.fields, QStringLiteral("mobile")), false));
    });
    // An id without a binding gives an empty mobile, and that emptiness is what marks the login as
    // the first one.
    secondTerm.answer(user + QStringLiteral("firstLogin"), [this](const Call& call) {
        const QString mobile = m_boundNetworks.value(accountsText(call.fields, QStringLiteral("relaKey")));
        return accountsAnswer(accountRecord(mobile, mobile.isEmpty()));
    });
    // The mobile must already have an account. Binding a network id again replaces its former
    // mobile, while one mobile may be bound to several network ids. An empty network id is refused
    // so that it cannot become a key that firstLogin would find for a request without "relaKey".
    secondTerm.answer(user + QStringLiteral("thirdAccountSave"), [this](const Call& call) {
        const QString mobile = accountsText(call.fields, QStringLiteral("mobile"));
        const QString networkUserId = accountsText(call.fields, QStringLiteral("relaKey"));
        if (!isRegistered(mobile) || networkUserId.isEmpty())
            return Platform::refusal(QStringLiteral("该手机号未注册"));
        m_boundNetworks.insert(networkUserId, mobile);
        return accountsAnswer(QJsonValue::Null, QStringLiteral("绑定成功"));
    });
    // Accounts are keyed by mobile, so call.user() has to give the mobile for the lookup to
    // succeed.
    secondTerm.answer(user + QStringLiteral("getPerInfo"), [this](const Call& call) {
        const Account* owner = account(call.user());
        if (!owner)
            return Platform::refusal(QStringLiteral("用户不存在"));
        return accountsAnswer(owner->user, QStringLiteral("查询成功"));
    });
    secondTerm.answer(
        QStringLiteral("/civra-api-client-other/civra/service/points/getPoints"), [this](const Call& call) {
            const Account* owner = account(call.user());
            if (!owner)
                return Platform::refusal(QStringLiteral("用户不存在"));
            QJsonObject points;
            // Copies only these fields of the person information. A field the account lacks is
            // left out of the answer, since inserting an undefined value into a QJsonObject adds
            // no key.
            for (const char* key : {"userId", "mobile", "real_points", "levelName", "gradeScore", "low", "high"})
                points.insert(QLatin1String(key), owner->user.value(QLatin1String(key)));
            return accountsAnswer(points, QStringLiteral("查询成功"));
        });
    // The SMS code arrives enciphered and, once accepted, becomes the account's password, which is
    // why a wrong one is refused as a wrong initial password. With no user name given,
    // createAccount() uses the mobile as the name.
    secondTerm.answer(user + QStringLiteral("simpleRegister"), [this](const Call& call) {
        const QString mobile = accountsText(call.fields, QStringLiteral("mobile"));
        const std::optional<QString> code = PlatformSignatureVerifier::fromSampleData().decipheredField(
            accountsText(call.fields, QStringLiteral("validate_code")));
        if (!code || *code != m_smsCode)
            return Platform::refusal(QStringLiteral("初始密码错误"));
        if (isRegistered(mobile))
            return Platform::refusal(QStringLiteral("该手机号已注册"));
        createAccount(mobile, *code, QString());
        return accountsAnswer(QJsonObject{{QStringLiteral("result_desc"), QStringLiteral("注册成功")}},
                              QStringLiteral("请求成功"));
    });
}

// Looks for the account before deciphering, so an unregistered mobile gets its own message. A
// password that cannot be deciphered is answered like a wrong one. The method is const: a login
// leaves no trace in the tables.
HttpResponse AccountsApiStandIn::login(const HttpRequest& request) const
{
    const QString mobile = accountsQueryField(request, QStringLiteral("mobile"));
    const Account* owner = account(mobile);
    if (!owner)
        return accountsPathRefusal(QStringLiteral("该手机号未注册"));
    const std::optional<QString> password = PlatformSignatureVerifier::fromSampleData().decipheredField(
        accountsQueryField(request, QStringLiteral("password")));
    if (!password || *password != owner->password)
        return accountsPathRefusal(QStringLiteral("用户名或密码错误"));
    return accountsPathAnswer(owner->user, QStringLiteral("登录成功"));
}

// Uses a third envelope, "status" and "desc", for success and refusal alike. The checks run in the
// order SMS code, mobile length, existing account, password; the first that fails picks the
// message, and no account is created until all have passed.
HttpResponse AccountsApiStandIn::registration(const HttpRequest& request)
{
    const auto refused = [](const QString& description) {
        return accountsJson({{QStringLiteral("status"), QStringLiteral("1")}, {QStringLiteral("desc"), description}});
    };
    const QString mobile = accountsQueryField(request, QStringLiteral("mobile"));
    if (accountsQueryField(request, QStringLiteral("sms")) != m_smsCode)
        return refused(QStringLiteral("验证码错误"));
    if (mobile.size() != 11)
        return refused(QStringLiteral("手机号码格式错误"));
    if (isRegistered(mobile))
        return refused(QStringLiteral("该手机号已注册"));
    const std::optional<QString> password = PlatformSignatureVerifier::fromSampleData().decipheredField(
        accountsQueryField(request, QStringLiteral("password")));
    if (!password || password->isEmpty())
        return refused(QStringLiteral("密码格式错误"));
    createAccount(mobile, *password, accountsQueryField(request, QStringLiteral("username")));
    return accountsJson(
        {{QStringLiteral("status"), QStringLiteral("0")}, {QStringLiteral("desc"), QStringLiteral("注册成功")}});
}

// The request names only the car's key group, so every user's cars are searched, and the first
// match ends the search. The array is taken by reference, so the removal changes the stored
// account and carsOf() shows it.
HttpResponse AccountsApiStandIn::deleteCar(const HttpRequest& request)
{
    const QString keyGroupId = accountsQueryField(request, QStringLiteral("keyGroupId"));
    for (const QString& mobile : m_accounts.users()) {
        QJsonArray& cars = m_accounts.of(mobile).cars;
        for (qsizetype i = 0; i < cars.size(); ++i) {
            // A car without a text "keyGroupId" reads as an empty string, so without the first
            // test an empty id would delete such a car.
            if (!keyGroupId.isEmpty()
                && cars.at(i).toObject().value(QStringLiteral("keyGroupId")).toString() == keyGroupId) {
                cars.removeAt(i);
                return accountsPathAnswer(QJsonValue::Null, QStringLiteral("删除成功"));
            }
        }
    }
    return accountsPathRefusal(QStringLiteral("删除失败"));
}

} // namespace standin
