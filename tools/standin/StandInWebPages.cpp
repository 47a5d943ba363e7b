/*
 * Serves the HTML pages and style sheets of the sample data. The routes differ in how they find
 * the page name, from the rest of the path or from a fixed table, but the installed ones all end
 * in answer(), which checks the name, reads the file and picks the content type. A name that is
 * refused or has no page gets a 404 page in HTML.
 */
#include "tools/standin/StandInWebPages.h"

#include "tools/standin/StandInApis.h"

#include <QRegularExpression>

namespace standin {

namespace {

// Takes over body and status from the text answer and replaces its content type, so that a web
// view renders the page.
HttpResponse standInHtml(const QByteArray& body, int status = 200)
{
    HttpResponse response = HttpResponse::text(body, status);
    response.contentType = "text/html; charset=utf-8";
    return response;
}

HttpResponse notFound()
{
    return standInHtml("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                       "content=\"width=device-width\"><title>页面不存在</title></head><body><h2>页面不存在</h2>"
                       "<p>您访问的页面不存在或已下线。</p></body></html>",
                       404);
}

} // namespace

void StandInWebPages::install(HttpServer& server)
{
    server.route(QByteArray("GET"), RoutePrefix + QLatin1Char('*'),
                 [](const HttpRequest& request) { return answer(request.path.mid(RoutePrefix.size())); });
    // The server's own address: the page of a road-condition push message.
    server.route(QByteArray("GET"), QStringLiteral("/"),
                 [](const HttpRequest&) { return answer(QStringLiteral("push-roads.html")); });

    // The partner pages of the person centres and the invitation page, at their own paths.
    const QList<QPair<QString, QString>> partnerPages = {
        {QStringLiteral("/member/person.jhtml"), QStringLiteral("member.html")},
        {QStringLiteral("/zt/v/newpay/"), QStringLiteral("bill.html")},
        {QStringLiteral("/dorvane/pages/liuliang/"), QStringLiteral("dataUsage.html")},
        {QStringLiteral("/civra-api-client-web/waterEleGas/wap/dispacher/toIndividualBilling"),
         QStringLiteral("utilities.html")},
        {QStringLiteral("/dorvane/pages/sousuo/"), QStringLiteral("appointments.html")},
        {QStringLiteral("/index/node_829.shtml"), QStringLiteral("invitation.html")},
    };
    // The name is captured by value because the handlers outlive the table, which ends with
    // install().
    for (const auto& [path, name] : partnerPages)
        server.route(QByteArray("GET"), path, [name](const HttpRequest&) { return answer(name); });
}

void StandInWebPages::installAbout(HttpServer& server)
{
    server.route(QByteArray("GET"), AboutPath, [](const HttpRequest&) { return answer(QStringLiteral("about.html")); });
}

HttpResponse StandInWebPages::answer(const QString& name)
{
    // Names have 1 to 128 characters without a slash or a leading dot, so they stay directly in
    // "pages/".
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    if (!allowed.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return notFound();
    const QByteArray file = StandInApis::sampleData(QStringLiteral("pages/") + name);
    if (!file.isEmpty() && name.endsWith(QLatin1String(".css"))) {
        HttpResponse response = HttpResponse::text(file);
        response.contentType = "text/css; charset=utf-8";
        return response;
    }
    // Whatever is not ".css" goes out as HTML, whatever its extension.
    if (!file.isEmpty())
        return standInHtml(file);
    // The news rows' source links: one original-article page for all of them.
    static const QRegularExpression source(QStringLiteral("^source-[0-9]+\\.html$"));
    // Reached when the numbered page has no file of its own, so an existing "source-12.html" wins
    // over the common page. The call to itself ends after one step, since "source.html" has no
    // number and does not match the pattern.
    if (source.match(name).hasMatch())
        return answer(QStringLiteral("source.html"));
    return notFound();
}

// Built in place, so it works without sample data.
HttpResponse StandInWebPages::blankPage()
{
    return standInHtml("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title></head><body></body></html>");
}

} // namespace standin
