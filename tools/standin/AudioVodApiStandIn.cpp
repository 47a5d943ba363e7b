/*
 * Serves the on-demand audio actions from a fixed set of programmes built in the constructor,
 * together with their counters and each user's favourites. Every action is registered through
 * serve(), which can refuse a single call before its handler runs. Handlers look programmes up by
 * id or collect pointers to them, and list() cuts the requested page and turns it into JSON.
 * Likes, plays and favourite edits change memory only, and later answers show them; comment counts
 * are asked from the StationCommentStore.
 */
#include "tools/standin/AudioVodApiStandIn.h"

#include "tools/standin/StationCommentStore.h"

#include <QJsonArray>
#include <iterator>

namespace standin {

namespace {

// The programmes' names, "301" first; the home's tiles name the first twelve.
const char* const ProgrammeNames[] = {"栖川夜话", "老城声音", "海风旧事", "周末书房", "午后音乐",
                                      "戏曲时光", "童话森林", "健康讲堂", "历史长廊", "城市脉搏",
                                      "故乡的歌", "晚安故事", "早安栖川", "渔港往事", "山居笔记",
                                      "老街手艺人", "湖畔读诗", "栖川方言课", "夜航船", "城市声音地图",
                                      "美食家的厨房", "老唱片", "一路畅听", "河边的茶馆", "青屿岛纪事"};
// The constructor indexes the names up to ProgrammeCount, so adding or removing a name without
// changing the count must not compile.
static_assert(std::size(ProgrammeNames) == AudioVodApiStandIn::ProgrammeCount);

// Empty text, letters, negative numbers and values too large for int all give nullopt; "0" is
// valid, so a caller that needs a positive number checks for that itself.
std::optional<int> audioVodDecimal(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Fills m_programmes completely before any handler is registered. The list is not resized
// afterwards, which keeps the Programme pointers used by the handlers valid.
AudioVodApiStandIn::AudioVodApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
    , m_comments(StationCommentStore::install(station))
{
    for (int i = 0; i < ProgrammeCount; ++i) {
        Programme p;
        p.id = QString::number(FirstProgrammeId + i);
        p.name = QString::fromUtf8(ProgrammeNames[i]);
        // In effect every even index gets type "2" and every odd one "1": 301, 303 and 305 are
        // "2", 302 and 304 are "1".
        p.type = i == 0 || i == 2 || (i > 3 && i % 2 == 0) ? QStringLiteral("2") : QStringLiteral("1");
        // The first programme has SeriesEpisodes episodes, and the other type "2" programmes
        // three, except 303 (index 2), which has none although its type is "2". Type "1"
        // programmes have none either.
        p.episodes = i == 0 ? SeriesEpisodes : (i == 2 ? 0 : (p.type == QLatin1String("2") ? 3 : 0));
        // Only programme 304 (index 3) carries a coupon; detail() leaves the coupon texts empty
        // for the others.
        p.couponId = i == 3 ? QStringLiteral("C108") : QString();
        // Each programme starts with counts of its own: index 2, for example, has 1000 + 74 = 1074
        // plays and 22 likes.
        p.plays = 1000 + 37 * i;
        p.likes = 20 + i;
        m_programmes.append(p);
        // The programme is registered under the kind "audio" and its id, the same pair detail()
        // and entry() use to ask for the comment count. Indexes 0, 4, 8 and so on pass 8, the
        // others 2.
        m_comments->addItem(QStringLiteral("audio"), p.id, i % 4 == 0 ? 8 : 2);
    }

    serve(station, QStringLiteral("audio/vod_detail"), [this](const StationApiStandIn::Call& call) {
        const Programme* p = programme(call.field(QStringLiteral("audio_id")));
        return p ? StationApiStandIn::accepted(detail(*p)) : StationApiStandIn::refused(QStringLiteral("节目不存在"));
    });
    // Group "32" gives its five programmes in this fixed order; any other non-empty group id,
    // known or not, gives them all. The ids of the fixed group must exist, because list()
    // dereferences the pointers without a check.
    serve(station, QStringLiteral("audio/vod_list"), [this](const StationApiStandIn::Call& call) {
        const QString groupId = call.field(QStringLiteral("group_id"));
        if (groupId.isEmpty())
            return StationApiStandIn::refused(QStringLiteral("参数错误"));
        QList<const Programme*> programmes;
        if (groupId == QLatin1String("32")) {
            // The new programmes, as the home's group shows them.
            for (const char* id : {"309", "310", "311", "312", "301"})
                programmes.append(programme(QString::fromLatin1(id)));
        } else {
            for (const Programme& p : m_programmes)
                programmes.append(&p);
        }
        const QString name = groupName(groupId);
        const QJsonObject group{
            {QStringLiteral("group_id"), groupId},
            {QStringLiteral("group_name"), name},
            {QStringLiteral("group_desp"), QStringLiteral("%1：夜色里的城市声音，陪你听见栖川。").arg(name)},
            {QStringLiteral("group_pic"), picture(QStringLiteral("vod-group-%1.png").arg(groupId))}};
        return list(call, programmes, group);
    });
    // The match is case-sensitive and covers name and description. The descriptions share one
    // sentence, so "海岸" finds every programme, while "老街" finds only "老街手艺人". An empty or blank
    // key finds nothing and is still answered with an empty list, provided the page fields are
    // valid.
    serve(station, QStringLiteral("audio/search_vod"), [this](const StationApiStandIn::Call& call) {
        const QString key = call.field(QStringLiteral("key")).trimmed();
        QList<const Programme*> programmes;
        for (const Programme& p : m_programmes) {
            if (!key.isEmpty() && (p.name.contains(key) || description(p).contains(key)))
                programmes.append(&p);
        }
        return list(call, programmes, {});
    });
    serve(station, QStringLiteral("audio/my_favorites"),
          [this](const StationApiStandIn::Call& call) { return favourites(call); });
    serve(station, QStringLiteral("audio/isfavorite"),
          [this](const StationApiStandIn::Call& call) { return isFavourite(call); });
    serve(station, QStringLiteral("audio/edit_favorites"),
          [this](const StationApiStandIn::Call& call) { return editFavourites(call); });
    // The user id is required but not remembered, so each call adds a like, even when the same
    // user repeats it.
    serve(station, QStringLiteral("audio/like"), [this](const StationApiStandIn::Call& call) {
        Programme* p = programme(call.field(QStringLiteral("audio_id")));
        if (!p || call.field(QStringLiteral("user_id")).isEmpty())
            return StationApiStandIn::refused(QStringLiteral("参数错误"));
        ++p->likes;
        return StationApiStandIn::accepted();
    });
    // AudioApiStandIn registers this module path too. Here "type" is the kind of item played, not
    // Programme::type: only "2" is counted, and an unknown id is accepted without counting.
    serve(station, QStringLiteral("audio/play"), [this](const StationApiStandIn::Call& call) {
        if (call.field(QStringLiteral("id")).isEmpty() || call.field(QStringLiteral("type")).isEmpty())
            return StationApiStandIn::refused(QStringLiteral("参数错误"));
        if (call.field(QStringLiteral("type")) == QLatin1String("2")) {
            if (Programme* p = programme(call.field(QStringLiteral("id"))))
                ++p->plays;
        }
        return StationApiStandIn::accepted(QJsonObject());
    });
}

void AudioVodApiStandIn::serve(StationApiStandIn& station, const QString& modulePath,
                               StationApiStandIn::Handler handler)
{
    // remove() returns true only if the path was in the set, so a requested refusal hits one call
    // and the next reaches the handler again. It comes before the handler's own checks, and the
    // refused call changes no counter or favourite.
    station.action(modulePath, [this, modulePath, handler = std::move(handler)](const StationApiStandIn::Call& call) {
        if (m_refuseNext.remove(modulePath))
            return StationApiStandIn::refused(QStringLiteral("系统繁忙"));
        return handler(call);
    });
}

AudioVodApiStandIn* AudioVodApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new AudioVodApiStandIn(server, station);
}

// The pointer leads into m_programmes itself, so raising likes or plays through it changes the
// stored programme. An unknown id gives nullptr.
AudioVodApiStandIn::Programme* AudioVodApiStandIn::programme(const QString& id)
{
    for (Programme& p : m_programmes) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

// Alternates between two sound files: an even n gives short-1.mp3 and an odd one short-2.mp3, so
// programme 301 plays short-2.mp3.
QString AudioVodApiStandIn::media(int n) const
{
    return m_server.baseUrl().toString() + QStringLiteral("/media/short-%1.mp3").arg(n % 2 + 1);
}

QString AudioVodApiStandIn::picture(const QString& name) const
{
    return m_server.baseUrl().toString() + QStringLiteral("/standin/images/") + name;
}

QString AudioVodApiStandIn::description(const Programme& p)
{
    return QStringLiteral("《%1》讲述栖川的街巷、海岸与夜晚。每一期邀请一位城市里的讲述者，"
                          "用十几分钟说一段自己的故事。")
        .arg(p.name);
}

// Any id gets a name: "33" becomes "点播分类 33". The callers therefore need no unknown-group case.
QString AudioVodApiStandIn::groupName(const QString& groupId)
{
    return groupId == QLatin1String("31")   ? QStringLiteral("精品推荐")
        : groupId == QLatin1String("32") ? QStringLiteral("新节目")
                                         : QStringLiteral("点播分类 %1").arg(groupId);
}

// Episodes are numbered from 1 but choose their sound from the index, so episodes 1, 2 and 3 play
// short-1, short-2 and short-1. A programme without episodes still has the "audios" key, with an
// empty array.
QJsonObject AudioVodApiStandIn::detail(const Programme& p) const
{
    QJsonArray audios;
    for (int i = 0; i < p.episodes; ++i)
        audios.append(QJsonObject{{QStringLiteral("seq"), QString::number(i + 1)},
                                  {QStringLiteral("name"), QStringLiteral("%1 第%2集").arg(p.name).arg(i + 1)},
                                  {QStringLiteral("vod"), media(i)}});
    return QJsonObject{
        {QStringLiteral("audio_id"), p.id},
        {QStringLiteral("audio_name"), p.name},
        {QStringLiteral("audio_type"), p.type},
        {QStringLiteral("audio_desp"), description(p)},
        {QStringLiteral("audio_time"), QStringLiteral("00:00:03")},
        {QStringLiteral("vod"), media(p.id.toInt())},
        {QStringLiteral("pic"), picture(QStringLiteral("vod-%1.png").arg(p.id))},
        {QStringLiteral("plays"), QString::number(p.plays)},
        {QStringLiteral("likes"), QString::number(p.likes)},
        {QStringLiteral("comments"), QString::number(m_comments->commentCount(QStringLiteral("audio"), p.id))},
        {QStringLiteral("coupon_id"), p.couponId},
        {QStringLiteral("coupon_name"), p.couponId.isEmpty() ? QString() : QStringLiteral("栖川咖啡满30减10")},
        {QStringLiteral("coupon_pic"), p.couponId.isEmpty() ? QString() : picture(QStringLiteral("coupon-C108.png"))},
        {QStringLiteral("coupon_validity"), p.couponId.isEmpty() ? QString() : QStringLiteral("有效期至2027-03-31")},
        {QStringLiteral("audios"), audios},
    };
}

// The short form for lists uses "id" and "name" where detail() uses "audio_id" and "audio_name".
// The counts are read when the row is built, so a like shows in the next list.
QJsonObject AudioVodApiStandIn::entry(const Programme& p) const
{
    return QJsonObject{
        {QStringLiteral("id"), p.id},
        {QStringLiteral("name"), p.name},
        {QStringLiteral("times"), QStringLiteral("00:00:03")},
        {QStringLiteral("time"), QStringLiteral("00:00:03")},
        {QStringLiteral("plays"), QString::number(p.plays)},
        {QStringLiteral("likes"), QString::number(p.likes)},
        {QStringLiteral("comments"), QString::number(m_comments->commentCount(QStringLiteral("audio"), p.id))},
        {QStringLiteral("pic"), picture(QStringLiteral("vod-%1.png").arg(p.id))},
    };
}

// Adds the page to the fields the caller passes in data, such as the group's name and picture. A
// start beyond the end is not an error and gives an empty page.
HttpResponse AudioVodApiStandIn::list(const StationApiStandIn::Call& call, const QList<const Programme*>& programmes,
                                      QJsonObject data) const
{
    const std::optional<int> start = audioVodDecimal(call.field(QStringLiteral("start")));
    const std::optional<int> count = audioVodDecimal(call.field(QStringLiteral("count")));
    if (!start || !count || *count == 0)
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    QJsonArray audios;
    for (int i = *start; i < std::min(int(programmes.size()), *start + *count); ++i)
        audios.append(entry(*programmes.at(i)));
    data.insert(QStringLiteral("audios"), audios);
    // By this test the value is 1 while programmes remain after the page and 0 on the last one.
    // With 25 programmes, start 0 and count 10 gives 1; start 20 and count 5 gives 0.
    data.insert(QStringLiteral("is_end"), *start + *count < programmes.size() ? 1 : 0);
    return StationApiStandIn::accepted(data);
}

// Gives a user three starting favourites on first access. The seeded flag, not an empty list,
// decides this, so a user who removes every favourite does not get them back. The reference leads
// into the stored list, which editFavourites() relies on.
QList<AudioVodApiStandIn::Favourite>& AudioVodApiStandIn::favouriteList(const QString& userId)
{
    Favourites& favourites = m_favourites.of(userId);
    if (!favourites.seeded) {
        favourites.seeded = true;
        favourites.list = {{QStringLiteral("301"), QStringLiteral("1")},
                           {QStringLiteral("302"), QStringLiteral("1")},
                           {QStringLiteral("31"), QStringLiteral("2")}};
    }
    return favourites.list;
}

// Returns a copy, so the caller's list does not follow later edits. Asking also seeds a user not
// seen before.
QList<AudioVodApiStandIn::Favourite> AudioVodApiStandIn::favouritesOf(const QString& userId)
{
    return favouriteList(userId);
}

HttpResponse AudioVodApiStandIn::favourites(const StationApiStandIn::Call& call)
{
    const QString user = call.field(QStringLiteral("user_id"));
    if (user.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    const std::optional<int> start = audioVodDecimal(call.field(QStringLiteral("start")));
    const std::optional<int> count = audioVodDecimal(call.field(QStringLiteral("count")));
    if (!start || !count || *count == 0)
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    const QList<Favourite> list = favouritesOf(user);
    QJsonArray audios;
    for (int i = *start; i < std::min(int(list.size()), *start + *count); ++i) {
        const Favourite& f = list.at(i);
        // Type "1" means a programme; anything else is named as a group. A programme id that does
        // not exist falls back to the group name and group picture too, so the row is still
        // complete.
        const Programme* p = f.type == QLatin1String("1") ? programme(f.id) : nullptr;
        const QString name = p ? p->name : groupName(f.id);
        audios.append(QJsonObject{
            {QStringLiteral("id"), f.id},
            {QStringLiteral("type"), f.type},
            {QStringLiteral("name"), name},
            {QStringLiteral("pic"),
             picture(p ? QStringLiteral("vod-%1.png").arg(f.id) : QStringLiteral("vod-group-%1.png").arg(f.id))},
            {QStringLiteral("status"), QStringLiteral("1")}});
    }
    // Follows the same rule as list(): with the three starting favourites and count 2, start 0
    // gives 1 and start 2 gives 0.
    return StationApiStandIn::accepted(QJsonObject{{QStringLiteral("audios"), audios},
                                                   {QStringLiteral("is_end"), *start + *count < list.size() ? 1 : 0}});
}

// Id and type must both match: for a new user "31" with type "2" answers 1, but "31" with type "1"
// answers 0.
HttpResponse AudioVodApiStandIn::isFavourite(const StationApiStandIn::Call& call)
{
    const QString user = call.field(QStringLiteral("user_id"));
    const QString id = call.field(QStringLiteral("audio_id"));
    const QString type = call.field(QStringLiteral("type"));
    if (user.isEmpty() || id.isEmpty() || type.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    bool found = false;
    for (const Favourite& f : favouritesOf(user))
        found = found || (f.id == id && f.type == type);
    return StationApiStandIn::accepted(QJsonObject{{QStringLiteral("status"), found ? 1 : 0}});
}

// The request's "type" is the operation, "0" to add and "1" to remove, while "flag" is what is
// stored as the favourite's type. All fields are checked before the list is touched, so a refused
// request changes nothing. Empty parts of "ids" are dropped, and "," alone is refused.
HttpResponse AudioVodApiStandIn::editFavourites(const StationApiStandIn::Call& call)
{
    const QString user = call.field(QStringLiteral("user_id"));
    const QString type = call.field(QStringLiteral("type"));
    const QString flag = call.field(QStringLiteral("flag"));
    const QStringList ids = call.field(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (user.isEmpty() || ids.isEmpty() || (type != QLatin1String("0") && type != QLatin1String("1"))
        || (flag != QLatin1String("1") && flag != QLatin1String("2")))
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    QList<Favourite>& list = favouriteList(user);
    for (const QString& id : ids) {
        // Removing first keeps each id and flag pair unique, so adding an existing favourite moves
        // it to the front. Adding "305,306" with flag "1" to the starting list gives 306, 305,
        // 301, 302, 31. Removing one that is not there is accepted.
        list.removeIf([&](const Favourite& f) { return f.id == id && f.type == flag; });
        if (type == QLatin1String("0"))
            list.prepend({id, flag});
    }
    return StationApiStandIn::accepted();
}

} // namespace standin
