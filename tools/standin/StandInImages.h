#pragma once

#include "tools/standin/HttpServer.h"

#include <QByteArray>
#include <QString>

namespace standin {

// "/standin/images/<name>" on the platform stand-in: the file "images/<name>" of the sample
// data when there is one, else a picture drawn from the name (JPEG for ".jpg"/".jpeg", PNG
// otherwise; the same name always gives the same bytes). Answers carry an ETag; a request whose
// If-None-Match names it gets 304 without a body. Names are letters, digits, ".", "-" and "_".
// "/upload/<folder>/<file>", the samples' relative addresses, serves the name "<folder>-<file>".
class StandInImages {
public:
    static void install(HttpServer& server);

    // The picture the route serves for a name; empty for a name it refuses.
    static QByteArray picture(const QString& name);
    static QByteArray entityTag(const QByteArray& data);
    // The answer for a GET of the name with the given If-None-Match.
    static HttpResponse answer(const QString& name, const QByteArray& ifNoneMatch);
};

} // namespace standin
