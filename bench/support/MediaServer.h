#pragma once

#include <QString>

namespace standin {
class HttpServer;
}

// Starts the media stand-in (live HLS and recordings) on the server; its base address, or an
// empty one (with a line said) when the server cannot listen.
QString serveMedia(standin::HttpServer& server);
