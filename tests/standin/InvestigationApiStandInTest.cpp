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
    // A failed answer turns into an empty array through the chain of value() calls, and the loop
    // would then pass without checking a thing.
    EXPECT_GT(pictures, 0);
}

TEST(InvestigationStandIn, TheListAndTheDetailCountTheSamePeopleAndAVoteAddsOneToBoth)
{
    standin::HttpServer server;
    const StationApiStandIn::Keys keys = StationApiStandIn::sampleKeys();
    standin::InvestigationApiStandIn::install(server, *StationApiStandIn::install(server, keys));
    ASSERT_TRUE(server.listen());
    // Returns the first listed survey's vote_num as the list gives it and, through a second
    // request with that survey's id, as the detail gives it.
    const auto counts = [&] {
        QUrlQuery list;
        list.setQueryItems({{"start", "0"}, {"count", "1"}});
        const QJsonObject first = standintest::stationPost(server, "investigation/list", "7001", keys, list)
                                      .value("data").toObject().value("vote_list").toArray().first().toObject();
        QUrlQuery detail;
        detail.setQueryItems({{"investigation_id", first.value("investigation_id").toString()}});
        const QJsonObject data =
            standintest::stationPost(server, "investigation/detail", "7001", keys, detail).value("data").toObject();
        return std::make_pair(first.value("vote_num").toInt(), data.value("vote_num").toInt());
    };
    const auto before = counts();
    EXPECT_EQ(before.first, before.second);
    // The vote goes to survey 301, but counts() reads whichever survey the list puts first. The
    // two +1 checks below therefore need 301 to stay at the head of the sample list.
    QUrlQuery vote;
    vote.setQueryItems({{"investigation_id", "301"}, {"options_id", "12"}});
    // A missing "ret" reads as -1, so an answer without one cannot pass for success.
    EXPECT_EQ(standintest::stationPost(server, "investigation/vote", "7001", keys, vote).value("ret").toInt(-1), 0);
    const auto after = counts();
    EXPECT_EQ(after.first, before.first + 1);
    EXPECT_EQ(after.second, before.second + 1);
}
