#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/RouteNode.h"
#include "platform/RouteSearchResult.h"

#include <QObject>
#include <functional>
#include <memory>

namespace platform {

// The map kit's route search: walking, transit (in a named city) and driving routes between two
// nodes given in a datum; the routes come back in the same datum. Each search answers once, on
// the main thread: NoError with routes, or a code (1 to 7 as the map kit's, the network codes,
// NotAvailable without a service); several may be in flight. The answer for a requester
// (context) that is gone is dropped.
class RouteSearch {
public:
    using Completion = std::function<void(const RouteSearchResult& result)>;

    virtual ~RouteSearch() = default;

    // False (and nothing is called) when a node has no valid location.
    virtual bool search(RouteKind kind, const RouteNode& from, const RouteNode& to, const QString& city,
                        CoordinateConverter::Datum datum, const QObject* context, Completion completion) = 0;

    // The same search asking for alternate routes as well where the service has them; a service
    // without alternates answers as search() does.
    virtual bool searchWithAlternates(RouteKind kind, const RouteNode& from, const RouteNode& to,
                                      CoordinateConverter::Datum datum, const QObject* context, Completion completion)
    {
        return search(kind, from, to, {}, datum, context, std::move(completion));
    }

    bool walkingSearch(const RouteNode& from, const RouteNode& to, CoordinateConverter::Datum datum,
                       const QObject* context, Completion completion)
    {
        return search(RouteKind::Walking, from, to, {}, datum, context, std::move(completion));
    }
    bool transitSearch(const QString& city, const RouteNode& from, const RouteNode& to,
                       CoordinateConverter::Datum datum, const QObject* context, Completion completion)
    {
        return search(RouteKind::Transit, from, to, city, datum, context, std::move(completion));
    }
    bool drivingSearch(const RouteNode& from, const RouteNode& to, CoordinateConverter::Datum datum,
                       const QObject* context, Completion completion)
    {
        return search(RouteKind::Driving, from, to, {}, datum, context, std::move(completion));
    }

    // The one in use: the map service's (HttpRouteSearch) unless a test put another.
    static std::shared_ptr<RouteSearch> shared();
    static void setShared(std::shared_ptr<RouteSearch> search);
};

} // namespace platform
