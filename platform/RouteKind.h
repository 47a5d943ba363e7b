#pragma once

namespace platform {

// The kinds of route the map kit searches (the route pages' numbers).
enum class RouteKind { Walking = 0, Transit = 1, Driving = 2 };

} // namespace platform
