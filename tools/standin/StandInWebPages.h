#pragma once

#include "tools/standin/HttpServer.h"

#include <QString>

namespace standin {

// "/standin/pages/<name>" on the platform stand-in: the web pages the application opens (the
// bridge sample, the push and activity samples, the shop), the files "pages/<name>" of the
// sample data; a name without a file gets a plain page titled with the name. Names are
// letters, digits, ".", "-" and "_". The about page lives on a server of its own.
class StandInWebPages {
public:
    static inline const QString RoutePrefix = QStringLiteral("/standin/pages/");

    static inline const QString AboutPath = QStringLiteral("/civra-wap/about/index.jsp");

    static void install(HttpServer& server);
    // The about page at AboutPath ("pages/about.html").
    static void installAbout(HttpServer& server);
    static HttpResponse answer(const QString& name);
    // The blank page of the camera network's web server ("/vizoapi/blank.jsp").
    static HttpResponse blankPage();
};

} // namespace standin
