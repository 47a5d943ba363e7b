/*
 * Answers signed GET calls for cameras and sceneries from sample JSON files. A call goes through
 * answer(), which checks the common arguments and the signature, then runs the handler registered
 * under the call's "method" or, without one, sends the matching sample file unchanged. The
 * handlers registered at install time build their answer from the samples on each call and filter,
 * page or rewrite it, so they keep no state between calls. The key table is set at construction,
 * while method() can still add or replace handlers afterwards.
 */
#include "tools/standin/CameraApiStandIn.h"

#include "tools/standin/StandInApis.h"
#include "tools/standin/StandInWebPages.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

// The server becomes the QObject parent and so deletes this object; the pointer that install()
// returns is borrowed.
CameraApiStandIn::CameraApiStandIn(HttpServer& server, Keys keys)
    : QObject(&server)
    , m_keys(std::move(keys))
{
    // Needs no key or signature, so a caller can check that the server is up before it signs
    // anything.
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"),
                 [](const HttpRequest&) { return HttpResponse::json("{\"server\":\"camera\",\"ok\":true}"); });
    server.route(QByteArray("GET"), QStringLiteral("/vizoapi/blank.jsp"),
                 [](const HttpRequest&) { return StandInWebPages::blankPage(); });
    // One route serves all operations: the query argument "method" picks the operation, not the
    // path.
    server.route(QByteArray("GET"), QStringLiteral("/vizoapi/router/rest"),
                 [this](const HttpRequest& request) { return answer(request); });
}

CameraApiStandIn* CameraApiStandIn::install(HttpServer& server)
{
    return install(server, sampleKeys());
}

CameraApiStandIn* CameraApiStandIn::install(HttpServer& server, const Keys& keys)
{
    auto* api = new CameraApiStandIn(server, keys);
    // Registered before the caller gets the object, so a caller's own method() for the same name
    // comes later and wins.
    api->installSampleMethods();
    return api;
}

void CameraApiStandIn::method(const QString& name, Handler handler)
{
    // QHash::insert replaces an earlier handler of the same name.
    m_methods.insert(name, std::move(handler));
}

// The order matters: common arguments, then the signature, then the operation, so a handler runs
// only for a call that passed both checks.
HttpResponse CameraApiStandIn::answer(const HttpRequest& request) const
{
    // Call refers to the request without copying it, so a handler must not keep the Call after it
    // returns.
    const Call call{request};
    // Checks the shape only, fourteen digits such as "20240131120000"; the text then goes into the
    // signature unchanged.
    static const QRegularExpression timestamp(QStringLiteral("^\\d{14}$"));
    const QString appKey = call.field(QStringLiteral("app_key"));
    // An unknown key has to be refused here, as m_keys.value() below would give an empty secret
    // for it.
    if (!m_keys.contains(appKey) || call.field(QStringLiteral("sign_method")) != QLatin1String("md5")
        || call.field(QStringLiteral("format")) != QLatin1String("json")
        || call.field(QStringLiteral("v")) != QLatin1String("2.0")
        || !timestamp.match(call.field(QStringLiteral("timestamp"))).hasMatch())
        return refused(QStringLiteral("公共参数错误"));
    const QString secret = m_keys.value(appKey);
    // Signs secret, timestamp, key and secret again, joined without separators: secret "s", key
    // "k" and timestamp "20240131120000" give the MD5 of "s20240131120000ks". The other arguments
    // take no part. The hex digits are upper case and the comparison below minds case, so a
    // lower-case signature is refused.
    const QByteArray sign =
        QCryptographicHash::hash((secret + call.field(QStringLiteral("timestamp")) + appKey + secret).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex()
            .toUpper();
    if (call.field(QStringLiteral("sign")).toLatin1() != sign)
        return refused(QStringLiteral("签名错误"));

    const QString name = call.field(QStringLiteral("method"));
    // For an unregistered name value() gives an empty std::function, which tests false and leads
    // on to the sample file.
    if (const Handler handler = m_methods.value(name))
        return handler(call);
    // The name becomes part of a file name, so only letters around a single slash are let through:
    // "vizo/list" reads camera/vizo_list.json.
    static const QRegularExpression method(QStringLiteral("^[A-Za-z]+/[A-Za-z]+$"));
    const QByteArray sample = method.match(name).hasMatch()
        ? StandInApis::sampleData(
            QStringLiteral("camera/%1.json").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))))
        : QByteArray();
    // Empty data covers both a name of the wrong shape and a method without a sample.
    if (sample.isEmpty())
        return refused(QStringLiteral("未知的接口方法"));
    return HttpResponse::json(sample);
}

CameraApiStandIn::Keys CameraApiStandIn::sampleKeys()
{
    // The file is one flat object of key and secret. If it cannot be parsed the table stays empty,
    // and answer() then refuses every call.
    Keys keys;
    const QJsonObject apps =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("camera/apps.json"))).object();
    for (auto it = apps.begin(); it != apps.end(); ++it)
        keys.insert(it.key(), it.value().toString());
    return keys;
}

namespace CameraApiStandInSamples {

// Data that is not a JSON object gives an empty object, which forTypeCode() takes as "no such
// sample".
QJsonObject object(const QString& relativePath)
{
    return QJsonDocument::fromJson(StandInApis::sampleData(relativePath)).object();
}

// The sample of a method for the call's type code, else the method's own sample.
QJsonObject forTypeCode(const QString& method, const CameraApiStandIn::Call& call)
{
    // Digits only, because the code becomes part of the file name; any other type code gets the
    // method's own sample.
    static const QRegularExpression code(QStringLiteral("^[0-9]+$"));
    const QString typeCode = call.field(QStringLiteral("typeCode"));
    if (code.match(typeCode).hasMatch()) {
        // The method comes in its file form, with an underscore: "vizo_list" and "1024" read
        // camera/vizo_list_1024.json.
        const QJsonObject own = object(QStringLiteral("camera/%1_%2.json").arg(method, typeCode));
        if (!own.isEmpty())
            return own;
    }
    return object(QStringLiteral("camera/%1.json").arg(method));
}

// Brings ids held as JSON numbers and as strings to the same text, so that they compare with query
// arguments. The step through qint64 keeps all digits: QString::number() of the double 12345678
// would give "1.23457e+07". A missing id gives an empty string.
QString idText(const QJsonValue& id)
{
    return id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
}

// Walks arrays and objects depth first, so cameras are found at whatever depth a sample nests
// them. An object counts as a camera when it has both "puName" and "vizoId".
void collectCameras(const QJsonValue& value, QHash<QString, QJsonObject>& cameras)
{
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectCameras(element, cameras);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains(QStringLiteral("puName")) && object.contains(QStringLiteral("vizoId"))) {
            const QString id = idText(object.value(QStringLiteral("vizoId")));
            // The first record of an id is kept, so the order in which samples are visited decides
            // between duplicates.
            if (!cameras.contains(id))
                cameras.insert(id, object);
            // A camera is not searched any further; objects nested in it are not collected.
            return;
        }
        for (const QJsonValue& member : object)
            collectCameras(member, cameras);
    }
}

} // namespace CameraApiStandInSamples

// Builds the table anew on each call, so a caller with many lookups should keep the result.
QHash<QString, QJsonObject> CameraApiStandIn::sampleCameras()
{
    QHash<QString, QJsonObject> cameras;
    const QDir folder(StandInApis::dataDirectory() + QStringLiteral("/camera"));
    // Sorted by name over both patterns, the "action_" files come before the "vizo_list" ones; a
    // camera found in both keeps its record from the former.
    for (const QString& name : folder.entryList({QStringLiteral("vizo_list*.json"), QStringLiteral("action_*.json")},
                                                QDir::Files, QDir::Name))
        CameraApiStandInSamples::collectCameras(
            QJsonValue(CameraApiStandInSamples::object(QStringLiteral("camera/") + name)), cameras);
    return cameras;
}

// A handler registered here takes the place of the plain sample file for its method. The names
// must equal the call's "method" exactly, case included.
void CameraApiStandIn::installSampleMethods()
{
    using namespace CameraApiStandInSamples;
    method(QStringLiteral("vizo/list"), [](const Call& call) {
        QJsonObject answer = forTypeCode(QStringLiteral("vizo_list"), call);
        const QString keyword = call.field(QStringLiteral("puName"));
        // The keyword counts only for type code "1000"; other lists ignore "puName", and an empty
        // keyword leaves the list whole.
        if (call.field(QStringLiteral("typeCode")) == QLatin1String("1000") && !keyword.isEmpty()) {
            QJsonArray found;
            for (const QJsonValue& camera : answer.value(QStringLiteral("vizos")).toArray()) {
                if (camera.toObject().value(QStringLiteral("puName")).toString().contains(keyword))
                    found.append(camera);
            }
            // Replaces the list alone; the sample's other members are sent as they are.
            answer.insert(QStringLiteral("vizos"), found);
        }
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // Nothing is filtered, yet a handler is needed: the fallback in answer() does not look at
    // "typeCode".
    method(QStringLiteral("action/listNormalAndVizos"), [](const Call& call) {
        const QJsonObject answer = forTypeCode(QStringLiteral("action_listNormalAndVizos"), call);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // Best sceneries only for the city they belong to: any other city has none.
    method(QStringLiteral("action/listBest"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/action_listBest.json"));
        QJsonArray ofCity;
        for (const QJsonValue& action : answer.value(QStringLiteral("actions")).toArray()) {
            // Both sides are compared as strings, so "cityId" has to be a JSON string in the
            // sample; a number would read as empty text.
            if (action.toObject().value(QStringLiteral("cityId")).toString() == call.field(QStringLiteral("cityId")))
                ofCity.append(action);
        }
        answer.insert(QStringLiteral("actions"), ofCity);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    method(QStringLiteral("action/listRecommend"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/action_listRecommend.json"));
        // "actionId" is the last scenery the caller already has, and "pageNum" is used as the page
        // size, not as a page index.
        answer.insert(QStringLiteral("actions"),
                      pageAfter(answer.value(QStringLiteral("actions")).toArray(), QStringLiteral("actionId"),
                                call.field(QStringLiteral("actionId")), call.field(QStringLiteral("pageNum")).toInt()));
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    method(QStringLiteral("vizocomment/getComment"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/vizocomment_getComment.json"));
        // Pages like the recommended sceneries, with the last comment's id as the cursor.
        answer.insert(QStringLiteral("vizoComments"),
                      pageAfter(answer.value(QStringLiteral("vizoComments")).toArray(), QStringLiteral("vizoCommentId"),
                                call.field(QStringLiteral("vizoCommentId")),
                                call.field(QStringLiteral("pageNum")).toInt()));
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    method(QStringLiteral("action/showMult"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/action_showMult.json"));
        const QString id = call.field(QStringLiteral("actionId"));
        // The sample describes one scenery in full; a call for that one gets it unchanged.
        if (idText(answer.value(QStringLiteral("action")).toObject().value(QStringLiteral("actionId"))) == id)
            return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        const QJsonArray recommended =
            object(QStringLiteral("camera/action_listRecommend.json")).value(QStringLiteral("actions")).toArray();
        // Other sceneries are put together from the recommended list. An id found there neither
        // leaves the sample's own scenery in the answer.
        for (const QJsonValue& action : recommended) {
            QJsonObject scenery = action.toObject();
            if (idText(scenery.value(QStringLiteral("actionId"))) != id)
                continue;
            // take() also removes the cameras from the scenery, so they stand beside "action" and
            // not inside it as well. It has to run before the scenery is inserted.
            answer.insert(QStringLiteral("vizos"), scenery.take(QStringLiteral("vizos")));
            answer.insert(QStringLiteral("action"), scenery);
        }
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // Sceneries whose name holds the keyword.
    method(QStringLiteral("action/search"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/action_search.json"));
        // An empty or blank keyword keeps every scenery, since every text contains the empty
        // string.
        const QString keyword = call.field(QStringLiteral("keyword")).trimmed();
        QJsonArray found;
        for (const QJsonValue& action : answer.value(QStringLiteral("actions")).toArray()) {
            if (action.toObject().value(QStringLiteral("actionName")).toString().contains(keyword))
                found.append(action);
        }
        answer.insert(QStringLiteral("actions"), found);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // Sceneries of one A-level ("startRank" in the records).
    method(QStringLiteral("action/listStarRank"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/action_listStarRank.json"));
        // A missing or non-numeric level reads as 0, as does a record whose "startRank" is not a
        // JSON number.
        const int level = call.field(QStringLiteral("starRank")).toInt();
        QJsonArray ofLevel;
        for (const QJsonValue& action : answer.value(QStringLiteral("actions")).toArray()) {
            if (action.toObject().value(QStringLiteral("startRank")).toInt() == level)
                ofLevel.append(action);
        }
        answer.insert(QStringLiteral("actions"), ofLevel);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // The sample snapshots moved to the asked day and camera; the day before yesterday has none.
    method(QStringLiteral("zvpstacticsvizoimg/getZvVizoImgList"), [](const Call& call) {
        QJsonObject answer = object(QStringLiteral("camera/zvpstacticsvizoimg_getZvVizoImgList.json"));
        const QString day = call.field(QStringLiteral("imgDate"));
        // Compared as text in the form of "imgDate": on 2024-05-10 the day without snapshots is
        // "2024-05-08".
        const QString emptyDay = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
        QJsonArray snapshots;
        if (day != emptyDay) {
            for (const QJsonValue& value : answer.value(QStringLiteral("zvpstacticsVizoimgs")).toArray()) {
                QJsonObject snapshot = value.toObject();
                const QString taken = snapshot.value(QStringLiteral("addTimeString")).toString();
                // Keeps the sample's time from its first space on: "2020-01-01 08:30:00" asked for
                // "2024-05-10" becomes "2024-05-10 08:30:00". The sample text needs that space.
                snapshot.insert(QStringLiteral("addTimeString"), day + taken.mid(taken.indexOf(QLatin1Char(' '))));
                snapshot.insert(QStringLiteral("vizoId"), call.field(QStringLiteral("vizoId")).toLongLong());
                snapshots.append(snapshot);
            }
        }
        answer.insert(QStringLiteral("zvpstacticsVizoimgs"), snapshots);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    method(QStringLiteral("vizo/play"), [](const Call& call) {
        const QString id = call.field(QStringLiteral("vizoId"));
        // An unknown id gives an empty object, which is refused below.
        QJsonObject camera = sampleCameras().value(id);
        if (camera.isEmpty())
            return refused(QStringLiteral("摄像头不存在"));
        const QString stream = object(QStringLiteral("camera/streams.json")).value(id).toString();
        // Without an entry in streams.json the camera keeps the address its own record holds.
        if (!stream.isEmpty())
            camera.insert(QStringLiteral("rtspAddr"), stream);
        QJsonObject answer = object(QStringLiteral("camera/vizo_play.json"));
        answer.insert(QStringLiteral("vizo"), camera);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
}

// Returns the items that follow the one whose id is the cursor. With ids 5, 6, 7, 8, cursor "6"
// and size 1 the page is just 7; an empty cursor starts at the first item.
QJsonArray CameraApiStandIn::pageAfter(const QJsonArray& items, const QString& idKey, const QString& cursor, int size)
{
    qsizetype start = 0;
    if (!cursor.isEmpty()) {
        // A cursor that matches nothing leaves the start at the end, so the page is empty and does
        // not begin again from the top.
        start = items.size();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (CameraApiStandInSamples::idText(items.at(i).toObject().value(idKey)) == cursor) {
                start = i + 1;
                break;
            }
        }
    }
    QJsonArray page;
    // A size of 0 or less means no limit; a missing or non-numeric "pageNum" arrives here as 0 and
    // gets all the remaining items.
    for (qsizetype i = start; i < items.size() && (size <= 0 || page.size() < size); ++i)
        page.append(items.at(i));
    return page;
}

HttpResponse CameraApiStandIn::refused(const QString& msg)
{
    // "returnCode" is sent as the string "0", not as a number.
    const QJsonObject answer{{QStringLiteral("returnCode"), QStringLiteral("0")}, {QStringLiteral("msg"), msg}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

} // namespace standin
