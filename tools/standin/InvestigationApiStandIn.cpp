/*
 * Serves surveys from sample data and lets users vote on them and send suggestions. The sample
 * holds the starting counts; votes are kept apart, per user and survey, and are added whenever a
 * list or detail is built, so totals are derived and not stored. Comment counts live in the
 * comment store obtained from the station, where the constructor registers the surveys. Handlers
 * find a survey by its id, and detail and vote both take its options from detailOf, so the ids
 * shown are the ids accepted.
 */
#include "tools/standin/InvestigationApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonDocument>

namespace standin {

namespace investigationstandin {

const QByteArray ServerPlaceholder = "{server}";

} // namespace investigationstandin

HttpResponse InvestigationApiStandIn::answer(const QJsonValue& data, const QString& desp) const
{
    // Addresses name this server as it listens now.
    QByteArray body = QJsonDocument(QJsonObject{{"ret", 0}, {"desp", desp}, {"data", data}}).toJson();
    // Replacing in the serialized text reaches the placeholder at any depth of the data.
    return HttpResponse::json(
        body.replace(investigationstandin::ServerPlaceholder, m_server.baseUrl().toString().toUtf8()));
}

InvestigationApiStandIn::InvestigationApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
    , m_comments(StationCommentStore::install(station))
{
    m_data = QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/investigation/surveys.json")))
                 .object();
    const QJsonObject counts = m_data.value(QLatin1String("comments")).toObject();
    for (const QJsonValue& value : m_data.value(QLatin1String("surveys")).toArray()) {
        const QString id = value.toObject().value(QLatin1String("investigation_id")).toString();
        // A survey without an entry under "comments" is registered with 0, so detail can ask for
        // its count as well.
        m_comments->addItem(QStringLiteral("investigation"), id, counts.value(id).toInt());
    }
    using Call = StationApiStandIn::Call;
    station.action(QStringLiteral("investigation/list"), [this](const Call& call) { return list(call); });
    station.action(QStringLiteral("investigation/detail"), [this](const Call& call) { return detail(call); });
    station.action(QStringLiteral("investigation/vote"), [this](const Call& call) { return vote(call); });
    station.action(QStringLiteral("investigation/suggest"), [this](const Call& call) { return suggest(call); });
}

InvestigationApiStandIn* InvestigationApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new InvestigationApiStandIn(server, station);
}

QStringList InvestigationApiStandIn::votesOf(const QString& user, const QString& investigationId) const
{
    const QHash<QString, QStringList>* votes = m_votes.find(user);
    // An empty list means that the user has not voted; vote and voteCount rely on this.
    return votes ? votes->value(investigationId) : QStringList();
}

// Expects the survey with its sample "vote_num"; passing one already updated would count the votes
// twice. Voters are counted, not options: from 10, one user choosing two options and another
// choosing one give 12.
int InvestigationApiStandIn::voteCount(const QJsonObject& survey) const
{
    const QString id = survey.value(QLatin1String("investigation_id")).toString();
    int count = survey.value(QLatin1String("vote_num")).toInt();
    for (const QString& user : m_votes.users())
        count += votesOf(user, id).isEmpty() ? 0 : 1;
    return count;
}

QJsonObject InvestigationApiStandIn::survey(const QString& id) const
{
    for (const QJsonValue& value : m_data.value(QLatin1String("surveys")).toArray()) {
        if (value.toObject().value(QLatin1String("investigation_id")).toString() == id)
            return value.toObject();
    }
    // The empty object is how callers recognise an unknown id.
    return {};
}

QJsonObject InvestigationApiStandIn::detailOf(const QString& id) const
{
    // Details from the sample win. Otherwise a single-choice question with three options is built
    // the same way on each call, so a vote matches what was shown: survey "7" gets the option ids
    // "71", "72" and "73".
    const QJsonValue given = m_data.value(QLatin1String("details")).toObject().value(id);
    if (given.isObject())
        return given.toObject();
    const QStringList words = {QStringLiteral("赞成"), QStringLiteral("反对"), QStringLiteral("无所谓")};
    QJsonArray items;
    for (int i = 0; i < words.size(); ++i)
        items.append(QJsonObject{{"item_id", id + QString::number(i + 1)}, {"item_content", words.at(i)}});
    return QJsonObject{
        {"content", QStringLiteral("请选择您的意见。")}, {"type", 0}, {"item", items}, {"counts", QJsonArray{5, 3, 2}}};
}

HttpResponse InvestigationApiStandIn::list(const StationApiStandIn::Call& call) const
{
    const QJsonArray surveys = m_data.value(QLatin1String("surveys")).toArray();
    // A missing or non-numeric field reads as 0, so without "count" the page is empty. With four
    // surveys, start 2 and count 3 give indexes 2 and 3.
    const int start = std::max(0, call.field(QStringLiteral("start")).toInt());
    const int count = std::clamp(call.field(QStringLiteral("count")).toInt(), 0, 100);
    QJsonArray page;
    for (int i = start; i < surveys.size() && i < start + count; ++i) {
        QJsonObject survey = surveys.at(i).toObject();
        survey.insert(QStringLiteral("vote_num"), voteCount(survey));
        page.append(survey);
    }
    return answer(QJsonObject{{"vote_list", page}});
}

HttpResponse InvestigationApiStandIn::detail(const StationApiStandIn::Call& call)
{
    const QString id = call.field(QStringLiteral("investigation_id"));
    const QString audioId = call.field(QStringLiteral("video_id"));
    // The audio branch applies only without a survey id; when both fields are sent, the survey is
    // answered.
    if (id.isEmpty() && !audioId.isEmpty()) {
        // The earlier audio detail container asks an audio item's comment count here.
        if (!m_comments->hasItem(QStringLiteral("audio"), audioId))
            return StationApiStandIn::refused(QStringLiteral("内容不存在"));
        return answer(QJsonObject{{"comment_num", m_comments->commentCount(QStringLiteral("audio"), audioId)}});
    }
    QJsonObject data = survey(id);
    if (data.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("调查不存在"));
    const QJsonObject detail = detailOf(id);
    const QStringList chosen = votesOf(call.account, id);
    data.insert(QStringLiteral("content"), detail.value(QLatin1String("content")));
    data.insert(QStringLiteral("type"), detail.value(QLatin1String("type")));
    // A user who has voted gets 0; otherwise the value comes from the details, or is 1 when they
    // give none.
    data.insert(QStringLiteral("has_res"), chosen.isEmpty() ? detail.value(QLatin1String("has_res")).toInt(1) : 0);
    data.insert(QStringLiteral("comment_num"), m_comments->commentCount(QStringLiteral("investigation"), id));

    QJsonArray items;
    QList<int> counts;
    const QJsonArray baseCounts = detail.value(QLatin1String("counts")).toArray();
    int total = 0;
    const QJsonArray given = detail.value(QLatin1String("item")).toArray();
    for (int i = 0; i < given.size(); ++i) {
        QJsonObject item = given.at(i).toObject();
        const QString itemId = item.value(QLatin1String("item_id")).toString();
        // An index past the end of "counts" yields an undefined value and so 0, which lets the
        // sample list fewer counts than options.
        int votes = baseCounts.at(i).toInt();
        for (const QString& user : m_votes.users())
            votes += votesOf(user, id).contains(itemId) ? 1 : 0;
        counts.append(votes);
        // Sums the choices, not the voters, so with multiple choice the total can exceed
        // "vote_num".
        total += votes;
        if (chosen.contains(itemId))
            item.insert(QStringLiteral("isChecked"), QStringLiteral("1"));
        items.append(item);
    }
    if (!given.isEmpty())
        data.insert(QStringLiteral("item"), items);
    QJsonArray results = detail.value(QLatin1String("res_item")).toArray();
    // Results given in the sample are sent as they are and do not follow the votes. Otherwise
    // shares are computed: 5, 3, 2 give 50.0%, 30.0%, 20.0%, and one more vote for the first gives
    // 54.5%, 27.3%, 18.2%. A total of 0 gives 0.0% instead of a division by zero.
    if (!detail.contains(QLatin1String("res_item"))) {
        for (const int votes : counts)
            results.append(QJsonObject{
                {"res_o", QString::number(total ? votes * 100.0 / total : 0.0, 'f', 1) + QLatin1Char('%')}});
    }
    if (!given.isEmpty())
        data.insert(QStringLiteral("res_item"), results);
    // The data still carries the sample "vote_num" at this point, as voteCount requires.
    data.insert(QStringLiteral("vote_num"), voteCount(data));
    return answer(data);
}

HttpResponse InvestigationApiStandIn::vote(const StationApiStandIn::Call& call)
{
    const QString id = call.field(QStringLiteral("investigation_id"));
    const QJsonObject found = survey(id);
    if (found.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("调查不存在"));
    // Going through QVariant accepts the status as a number or as numeric text; a missing one
    // counts as 0 and so as ended.
    if (found.value(QLatin1String("status")).toVariant().toInt() == 0)
        return StationApiStandIn::refused(QStringLiteral("投票已结束"));
    // A vote is final: a second one is refused, even with the same options.
    if (!votesOf(call.account, id).isEmpty())
        return StationApiStandIn::refused(QStringLiteral("您已经投过票了"));
    QStringList known;
    for (const QJsonValue& item : detailOf(id).value(QLatin1String("item")).toArray())
        known << item.toObject().value(QLatin1String("item_id")).toString();
    // Empty parts are dropped, so "71,,72," gives two options and "," gives none.
    const QStringList chosen = call.field(QStringLiteral("options_id")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool single = detailOf(id).value(QLatin1String("type")).toInt() == 0;
    // Refusing an empty choice also keeps empty lists out of m_votes, where they would read as not
    // voted. In a multiple-choice survey a repeated id passes but counts once, since detail only
    // tests whether it is contained.
    if (chosen.isEmpty() || (single && chosen.size() > 1)
        || std::any_of(chosen.begin(), chosen.end(), [&](const QString& c) { return !known.contains(c); }))
        return StationApiStandIn::refused(QStringLiteral("投票选项有误"));
    m_votes.of(call.account).insert(id, chosen);
    return answer(QJsonObject(), QStringLiteral("投票成功"));
}

HttpResponse InvestigationApiStandIn::suggest(const StationApiStandIn::Call& call)
{
    // The size is in UTF-16 units, so a title of five common Chinese characters just passes.
    if (call.field(QStringLiteral("title")).size() < 5)
        return StationApiStandIn::refused(QStringLiteral("标题不能少于5个字"));
    QJsonObject suggestion;
    // Stores the fields of the form as sent, not just the title; for a repeated key the last value
    // stays.
    for (const auto& [key, value] : call.form.queryItems(QUrl::FullyDecoded))
        suggestion.insert(key, value);
    m_suggestions.append(suggestion);
    return answer(QJsonObject(), QStringLiteral("提交成功，感谢您的建议"));
}

} // namespace standin
