// The survey stand-in's answers as ./run serves them: made before the server listens.
#include "StationPost.h"

#include "tools/standin/InvestigationApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using standin::StationApiStandIn;

TEST(InvestigationStandIn, PicturesNameTheServerAsItListens)
{
    standin::HttpServer server;
    const StationApiStandIn::Keys keys = StationApiStandIn::sampleKeys();
    standin::InvestigationApiStandIn::install(server, *StationApiStandIn::install(server, keys));
    ASSERT_TRUE(server.listen());
    QUrlQuery form;
    form.setQueryItems({{"start", "0"}, {"count", "30"}});
    const QJsonArray surveys =
        standintest::stationPost(server, "investigation/list", "7001", keys, form).value("data").toObject().value("vote_list").toArray();
    int pictures = 0;
    for (const QJsonValue& survey : surveys) {
        const QString picture = survey.toObject().value("img_rel").toString();
        if (picture.isEmpty())
            continue;
        ++pictures;
        EXPECT_TRUE(picture.startsWith(server.baseUrl().toString() + "/standin/images/")) << picture.toStdString();
    }
    EXPECT_GT(pictures, 0);
}
