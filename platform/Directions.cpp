/*
 * Wraps the shared route search for one request and one completion. Search results and a refused
 * search both go through the same answer function, which checks the context, turns an empty result
 * into an error and attaches the request's two map items.
 */
#include "platform/Directions.h"

#include "platform/RouteSearch.h"

#include <QPointer>
#include <QTimer>

namespace platform {

namespace directions {

QString description(MapSearchErrorCode code)
{
    switch (code) {
    case MapSearchErrorCode::StartEndTooNear: return QStringLiteral("起点和终点太近");
    case MapSearchErrorCode::NetworkError: return QStringLiteral("网络连接失败");
    case MapSearchErrorCode::NetworkTimeout: return QStringLiteral("网络请求超时");
    case MapSearchErrorCode::NotAvailable: return QStringLiteral("路线服务不可用");
    default: break;
    }
    return QStringLiteral("未找到路线");
}

} // namespace directions

void Directions::calculate(const Request& request, const QObject* context, Completion completion)
{
    // Recorded separately because a null guard alone cannot tell a context that was never given
    // from one that has been destroyed.
    const bool hasContext = context != nullptr;
    QPointer<const QObject> guard(context);
    const auto answer = [request, hasContext, guard, completion](MapSearchErrorCode code,
                                                                 const QList<RouteLine>& routes) {
        if (!completion || (hasContext && !guard))
            return;
        // Success without routes is reported as ResultNotFound, so a response without an error has
        // at least one route.
        if (code != MapSearchErrorCode::NoError || routes.isEmpty()) {
            const MapSearchErrorCode reported =
                code == MapSearchErrorCode::NoError ? MapSearchErrorCode::ResultNotFound : code;
            completion(Response{request.source, request.destination, {}},
                       Error{ErrorDomain, int(reported), directions::description(reported)});
            return;
        }
        completion(Response{request.source, request.destination, routes}, Error{});
    };
    const RouteKind kind = request.transportType == TransportType::Walking ? RouteKind::Walking : RouteKind::Driving;
    const RouteNode from{request.source.coordinate, request.source.name};
    const RouteNode to{request.destination.coordinate, request.destination.name};
    const auto searched = [answer, alternates = request.requestsAlternateRoutes](const RouteSearchResult& result) {
        // Without alternates only the first route is kept; mid(0, 1) of an empty list is empty and
        // ends as ResultNotFound.
        answer(result.error, alternates ? result.routes : result.routes.mid(0, 1));
    };
    constexpr auto Datum = CoordinateConverter::Datum::Shifted;
    const bool sent = request.requestsAlternateRoutes
        ? RouteSearch::shared()->searchWithAlternates(kind, from, to, Datum, context, searched)
        : RouteSearch::shared()->search(kind, from, to, {}, Datum, context, searched);
    // A refused search is answered on a later turn of the event loop, so this completion does not
    // run before calculate() has returned.
    if (!sent)
        QTimer::singleShot(0, [answer] { answer(MapSearchErrorCode::AmbiguousRouteAddress, {}); });
}

} // namespace platform
