#include "tools/standin/SecondTermApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

namespace {

// Signed POST paths and the sample answer of each (under platform/secondterm/).
const std::pair<const char*, const char*> signedRoutes[] = {
    {"/civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify", "ok"},
    {"/civra-api-client-major/civra/service/user/isRegisterMobile", "isRegisterMobile"},
    {"/civra-api-client-major/civra/service/user/sendCaptcha", "ok"},
    {"/civra-api-client-major/civra/service/user/isRepeatingName", "ok"},
    {"/civra-api-client-major/civra/service/user/verifyCaptcha", "ok"},
    {"/civra-api-client-major/civra/service/user/updatePerInfo", "ok"},
    {"/civra-api-client-other/civra/service/points/getPoints", "getPoints"},
    {"/civra-api-client-major/civra/service/user/getPerInfo", "getPerInfo"},
    {"/civra/service/menu/levelonemenu/query", "levelonemenu"},
    {"/civra-api-client-other/civra/service/share", "share"},
    {"/civra-api-client-other/civra/service/getDefaultSms", "getDefaultSms"},
    {"/civra-api-client-major/civra/service/user/simpleRegister", "simpleRegister"},
    {"/civra-api-client-major/civra/service/user/updateinvitationcode", "ok"},
    {"/civra-api-client-major/civra/service/user/firstLogin", "firstLogin"},
    {"/civra-api-client-major/civra/service/user/isBandingMobile", "isBandingMobile"},
    {"/civra-api-client-major/civra/service/user/thirdAccountSave", "ok"},
    {"/civra-api-client-other/civra/service/flow/flowQuery", "flowQuery"},
    {"/civra-api-client-other/civra/service/integral/availableIntegralQueryController", "availableIntegralQueryController"},
    {"/civra-api-client-other/civra/service/lbs/road/getRoadList", "getRoadList"},
    {"/civra-api-client-other/civra/service/lbs/road/getRoadDetail", "getRoadDetail"},
    {"/civra-api-client-other/civra/service/lbs/road/getCollectionList", "getCollectionList"},
    {"/civra-api-client-other/civra/service/lbs/road/collect", "ok"},
    {"/civra-api-client-other/civra/service/lbs/road/getNearRoadList", "getNearRoadList"},
    {"/civra-api-client-other/civra/service/lbs/road/getNearSimpleRoadList", "getNearSimpleRoadList"},
    {"/civra-api-client-other/civra/service/civraReleaseComment", "ok"},
    {"/civra-api-client-other/civra/service/civraComment", "civraComment"},
    {"/civra-api-client-other/civra/service/civraGeneralPraise", "ok"},
    {"/civra-api-client-other/civra/service/lbs/road/addRoadExpose", "ok"},
};

// Unsigned GETs of the registered cars.
const std::pair<const char*, const char*> carRoutes[] = {
    {"/civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt", "queryKeyGroupListInPbt"},
    {"/civra/service/personalcenter/pcrelevance/disableKeyGroup", "disableKeyGroup"},
};

QByteArray secondTermSample(const char* name)
{
    return StandInApis::sampleData(QStringLiteral("platform/secondterm/%1.json").arg(QLatin1String(name)));
}

bool isSigned(const QByteArray& body)
{
    const QJsonObject fields = QJsonDocument::fromJson(body).object();
    return !fields.value(QStringLiteral("sign")).toString().isEmpty()
           && !fields.value(QStringLiteral("timestamp")).toString().isEmpty();
}

} // namespace

void SecondTermApiStandIn::install(HttpServer& server)
{
    for (const auto& [path, name] : signedRoutes) {
        const QByteArray answer = secondTermSample(name);
        server.route(QByteArray("POST"), QLatin1String(path), [answer](const HttpRequest& request) {
            if (!isSigned(request.body))
                return HttpResponse::json(R"({"result_code":"1001","result_desc":"签名校验失败","data":null})");
            return HttpResponse::json(answer);
        });
    }
    for (const auto& [path, name] : carRoutes) {
        const QByteArray answer = secondTermSample(name);
        server.route(QByteArray("GET"), QLatin1String(path), [answer](const HttpRequest&) { return HttpResponse::json(answer); });
    }
}

void SecondTermApiStandIn::installViolationQueries(HttpServer& server)
{
    const QJsonObject violationsByPlate = QJsonDocument::fromJson(secondTermSample("queryInfo")).object();
    server.route(QByteArray("GET"), QStringLiteral("/car_illegal/mobile/illegal/queryInfo.jhtml"),
                 [violationsByPlate](const HttpRequest& request) {
                     const QString plate = request.query.queryItemValue(QStringLiteral("carNo"), QUrl::FullyDecoded);
                     if (!violationsByPlate.contains(plate))
                         return HttpResponse::json(R"({"status":"1","MSG":"NO","CarWZInfoCount":"0"})");
                     const QJsonArray records = violationsByPlate.value(plate).toArray();
                     const QJsonObject answer{
                         {QStringLiteral("status"), QStringLiteral("0")},
                         {QStringLiteral("MSG"), QStringLiteral("查询成功")},
                         {QStringLiteral("CarWZInfo"), records},
                         {QStringLiteral("CarWZInfoCount"), QString::number(records.size())},
                     };
                     return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
                 });
}

} // namespace standin
