/*
 * Serves the station's on-demand programmes and short clips: detail, group lists, search and each
 * user's favourites. The constructor fills one programme list, registers its entries with the
 * comment store and then hooks up the actions; afterwards the handlers just read that list. List,
 * short-clip and search answers turn programmes into JSON through row and, like the collection,
 * are cut to the requested part by page. Favourites are the state that requests change:
 * editCollection writes them per user, while isFavorite and myCollection read them through
 * favourites.
 */
#include "tools/standin/VideoVodApiStandIn.h"

#include "tools/standin/StationCommentStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

namespace {

// Reads a paging number; empty, non-numeric, negative or too large text gives nullopt. Zero is
// accepted here because it is a valid start, so page refuses a zero count separately.
std::optional<int> vodDecimal(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// The station's other programmes, "5201" first.
const char* const ProgrammeNames[] = {"栖川早新闻", "城市漫步",   "海边的厨房", "老手艺",   "栖川夜景", "渔港清晨",
                                      "市民讲堂",   "栖湖四季",   "望山徒步",   "街坊故事", "周末集市", "青屿岛日记",
                                      "文庙街往事", "栖川方言课", "家常菜谱",   "城市声音"};
// The short clips, "7001" first.
const char* const ClipNames[] = {"栖湖日出", "夜市一角",   "雨中骑楼", "渔船归港", "老街早点", "望山云海",
                                 "钟楼整点", "海堤晚风", "桂花飘香", "栖川大桥", "城门灯会", "湖面白鹭"};

// The constructor reads ClipNames up to index ShortGroupSize - 1, so a shorter table would be read
// past its end and a longer one would leave names unused.
static_assert(std::size(ClipNames) == VideoVodApiStandIn::ShortGroupSize);

// The names of the home's groups; others are named by their number.
QString groupName(const QString& group)
{
    // Used for the head of a play list and for collected groups alike, so a group has the same
    // name in both. Group "30", for example, becomes "节目单 30".
    return group == QLatin1String("11")   ? QStringLiteral("热播节目")
        : group == QLatin1String("12") ? QStringLiteral("少儿天地")
        : group == QLatin1String("21") ? QStringLiteral("精彩短视频")
                                       : QStringLiteral("节目单 %1").arg(group);
}

} // namespace

// The comment store is set here because the constructor body already needs it to register the
// programmes, and vodDetail and row ask it for comment counts later.
VideoVodApiStandIn::VideoVodApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
    , m_comments(StationCommentStore::install(station))
{
    // The entries are filled by position: id, name, type, episodes, media, seconds and coupon id.
    // Type "2" entries have episodes and no media of their own, type "1" entries have one media
    // path, and type "3" is kept for the clips added below. The order matters, since lists and
    // search results follow it.
    m_programmes = {
        {QStringLiteral("5001"),
         QStringLiteral("栖川美食地图"),
         QStringLiteral("2"),
         {QStringLiteral("/media/short-video-1.mp4"), QStringLiteral("/media/short-video-2.mp4"),
          QStringLiteral("/media/clip.mp4")},
         {},
         13,
         {}},
        {QStringLiteral("5002"),
         QStringLiteral("老街故事"),
         QStringLiteral("1"),
         {},
         QStringLiteral("/media/programme.mp4"),
         30,
         QStringLiteral("C107")},
        {QStringLiteral("5003"),
         QStringLiteral("海湾纪录"),
         QStringLiteral("2"),
         {QStringLiteral("/media/programme.mp4"), QStringLiteral("/media/short-video-1.mp4")},
         {},
         36,
         {}},
        {QStringLiteral("5004"),
         QStringLiteral("周末去哪儿"),
         QStringLiteral("1"),
         {},
         QStringLiteral("/media/programme.mp4"),
         30,
         {}},
        {QStringLiteral("5101"),
         QStringLiteral("小小科学家"),
         QStringLiteral("1"),
         {},
         QStringLiteral("/media/programme.mp4"),
         30,
         {}},
        {QStringLiteral("5102"),
         QStringLiteral("童话剧场"),
         QStringLiteral("1"),
         {},
         QStringLiteral("/media/programme.mp4"),
         30,
         {}},
        {QStringLiteral("5103"),
         QStringLiteral("动物朋友"),
         QStringLiteral("1"),
         {},
         QStringLiteral("/media/programme.mp4"),
         30,
         {}},
    };
    // Ids follow the position in the table, so i = 16 makes "5216" from the last name. Inserting a
    // name in the middle shifts the ids of those after it.
    for (int i = 1; i <= int(std::size(ProgrammeNames)); ++i) {
        m_programmes.append({QString::number(5200 + i),
                             QString::fromUtf8(ProgrammeNames[i - 1]),
                             QStringLiteral("1"),
                             {},
                             QStringLiteral("/media/programme.mp4"),
                             30,
                             {}});
    }
    // Odd and even clips alternate between two videos, and the length has to switch with the file:
    // "7001" gets short-video-1 with 6 seconds, "7002" short-video-2 with 4.
    for (int i = 1; i <= ShortGroupSize; ++i) {
        m_programmes.append(
            {QString::number(7000 + i),
             QString::fromUtf8(ClipNames[i - 1]),
             QStringLiteral("3"),
             {},
             i % 2 ? QStringLiteral("/media/short-video-1.mp4") : QStringLiteral("/media/short-video-2.mp4"),
             i % 2 ? 6 : 4,
             {}});
    }
    // This runs once the list is complete, so that the clips are registered too. The kind "video"
    // has to stay the same as the one passed to commentCount in vodDetail and row.
    for (const Programme& programme : m_programmes)
        m_comments->addItem(QStringLiteral("video"), programme.id, programme.id == QLatin1String("5001") ? 8 : 3);

    // The handlers capture this object, so it must exist for as long as the station can call them.
    station.action(QStringLiteral("video/vod_detail"),
                   [this](const StationApiStandIn::Call& call) { return vodDetail(call); });
    station.action(QStringLiteral("video/play_list"),
                   [this](const StationApiStandIn::Call& call) { return playList(call); });
    station.action(QStringLiteral("video/short_list"),
                   [this](const StationApiStandIn::Call& call) { return shortList(call); });
    station.action(QStringLiteral("video/search_vod"),
                   [this](const StationApiStandIn::Call& call) { return search(call); });
    station.action(QStringLiteral("video/isfavorite"),
                   [this](const StationApiStandIn::Call& call) { return isFavorite(call); });
    station.action(QStringLiteral("video/edition_collect"),
                   [this](const StationApiStandIn::Call& call) { return editCollection(call); });
    station.action(QStringLiteral("video/my_collection"),
                   [this](const StationApiStandIn::Call& call) { return myCollection(call); });
}

VideoVodApiStandIn* VideoVodApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    // The server owns the new object as its QObject parent; the returned pointer is for use, not
    // for deletion.
    return new VideoVodApiStandIn(server, station);
}

QList<VideoVodApiStandIn::Favourite> VideoVodApiStandIn::favourites(const QString& user) const
{
    // The lookup does not create an entry, so asking about a user without favourites leaves the
    // state as it was. The caller gets a copy that later edits do not touch.
    const QList<Favourite>* list = m_favourites.find(user);
    return list ? *list : QList<Favourite>();
}

// The result points into m_programmes and stays valid because the list is not changed after
// construction. An unknown id gives nullptr, which vodDetail refuses and myCollection covers with
// a made-up name.
const VideoVodApiStandIn::Programme* VideoVodApiStandIn::find(const QString& id) const
{
    for (const Programme& programme : m_programmes) {
        if (programme.id == id)
            return &programme;
    }
    return nullptr;
}

QString VideoVodApiStandIn::address(const QString& path) const
{
    // The path is appended as it stands, so it has to bring its own leading slash.
    return m_server.baseUrl().toString() + path;
}

HttpResponse VideoVodApiStandIn::vodDetail(const StationApiStandIn::Call& call) const
{
    const Programme* programme = find(call.field(QStringLiteral("video_id")));
    if (!programme)
        return StationApiStandIn::refused(QStringLiteral("节目不存在"));
    QJsonArray videos;
    // Episodes are numbered from 1 while the list counts from 0: the three of "5001" get "seq" "1"
    // to "3". A programme without episodes still answers with an empty "videos" array.
    for (qsizetype i = 0; i < programme->episodes.size(); ++i) {
        videos.append(QJsonObject{{QStringLiteral("seq"), QString::number(i + 1)},
                                  {QStringLiteral("name"), QStringLiteral("第%1集").arg(i + 1)},
                                  {QStringLiteral("video_time"), QStringLiteral("6")},
                                  {QStringLiteral("vod"), address(programme->episodes.at(i))}});
    }
    // A series has no media path, so its "vod" is left empty; passing the empty path to address
    // would yield the bare server address.
    QJsonObject data{{QStringLiteral("video_id"), programme->id},
                     {QStringLiteral("video_name"), programme->name},
                     {QStringLiteral("video_type"), programme->type},
                     {QStringLiteral("video_desp"), QStringLiteral("%1：栖川电视台出品。").arg(programme->name)},
                     {QStringLiteral("video_time"), programme->seconds},
                     {QStringLiteral("vod"), programme->media.isEmpty() ? QString() : address(programme->media)},
                     {QStringLiteral("pic"), address(QStringLiteral("/standin/images/vod-%1.png").arg(programme->id))},
                     {QStringLiteral("plays"), QStringLiteral("1024")},
                     {QStringLiteral("likes"), QStringLiteral("36")},
                     {QStringLiteral("comments"), m_comments->commentCount(QStringLiteral("video"), programme->id)},
                     {QStringLiteral("videos"), videos}};
    // Without a coupon the four fields are absent rather than empty. "5002" is the programme that
    // has one, "C107".
    if (!programme->couponId.isEmpty()) {
        data.insert(QStringLiteral("coupon_id"), programme->couponId);
        data.insert(QStringLiteral("coupon_name"), QStringLiteral("栖川影城观影券"));
        data.insert(QStringLiteral("coupon_pic"),
                    address(QStringLiteral("/standin/images/coupon-%1.png").arg(programme->couponId)));
        data.insert(QStringLiteral("coupon_validity"), QStringLiteral("2026-12-01 至 2027-03-31"));
    }
    return StationApiStandIn::accepted(data);
}

// Cuts one page out of the complete rows and puts it under the given key, since the actions name
// their lists differently. A missing or malformed start or count, or a count of zero, is refused.
HttpResponse VideoVodApiStandIn::page(const StationApiStandIn::Call& call, const QJsonArray& all,
                                      const QString& key) const
{
    const std::optional<int> start = vodDecimal(call.field(QStringLiteral("start")));
    const std::optional<int> count = vodDecimal(call.field(QStringLiteral("count")));
    if (!start || !count || *count == 0)
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    QJsonArray rows;
    // The sum is made in qsizetype, so on 64-bit builds a start and count near the int limit do
    // not overflow. With the 12 clips, start 10 and count 5 give the last two rows and "is_end"
    // false; start 0 and count 5 give five rows and true. A start past the end gives an empty
    // page.
    for (qsizetype i = *start; i < std::min<qsizetype>(all.size(), qsizetype(*start) + *count); ++i)
        rows.append(all.at(i));
    // "is_end" true: more follow (as the station writes it).
    return StationApiStandIn::accepted(
        QJsonObject{{key, rows}, {QStringLiteral("is_end"), qsizetype(*start) + *count < all.size()}});
}

QJsonObject VideoVodApiStandIn::row(const Programme& programme) const
{
    // The play and praise counts are computed from the id, so they differ between programmes yet
    // repeat on each call: "5001" gets 100 + 54 = 154 plays and 9 praises. The duration is padded
    // to two digits, 6 becoming "00:06", which holds while a programme lasts less than a minute.
    return QJsonObject{
        {QStringLiteral("video_id"), programme.id},
        {QStringLiteral("video_name"), programme.name},
        {QStringLiteral("pic_url"), address(QStringLiteral("/standin/images/vod-%1.png").arg(programme.id))},
        {QStringLiteral("play_duration"), QStringLiteral("00:%1").arg(programme.seconds, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("play_times"), 100 + programme.id.toInt() % 97},
        {QStringLiteral("praise_times"), programme.id.toInt() % 13},
        {QStringLiteral("comment_times"), m_comments->commentCount(QStringLiteral("video"), programme.id)},
        {QStringLiteral("play_url"), address(programme.media)}};
}

HttpResponse VideoVodApiStandIn::playList(const StationApiStandIn::Call& call) const
{
    // The group id is not looked up: each non-empty id gets the same programmes, and just the name
    // and picture in the head depend on it.
    const QString group = call.field(QStringLiteral("group_id"));
    if (group.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("分组不存在"));
    QJsonArray all;
    for (const Programme& programme : m_programmes) {
        // Clips are left out and the list stops growing at GroupSize, so the programmes earliest
        // in m_programmes make up the group.
        if (programme.type != QLatin1String("3") && all.size() < GroupSize)
            all.append(row(programme));
    }
    HttpResponse response = page(call, all, QStringLiteral("video_list"));
    // The page comes back as finished JSON, so it is parsed again to add the group's head beside
    // the rows. If "data" is missing or empty the response goes back untouched, which lets a
    // refusal from page through; an accepted page has at least its rows and "is_end".
    QJsonObject answer = QJsonDocument::fromJson(response.body).object();
    QJsonObject data = answer.value(QLatin1String("data")).toObject();
    if (data.isEmpty())
        return response;
    data.insert(QStringLiteral("group_id"), group);
    data.insert(QStringLiteral("group_name"), groupName(group));
    data.insert(QStringLiteral("group_pic"), address(QStringLiteral("/standin/images/group-%1.png").arg(group)));
    data.insert(QStringLiteral("group_desp"),
                QStringLiteral("栖川电视台的精选节目，涵盖美食、人文、纪录与少儿，每周更新。"));
    // value returned a copy of "data", so the extended object has to be put back or the head would
    // be lost.
    answer.insert(QStringLiteral("data"), data);
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse VideoVodApiStandIn::shortList(const StationApiStandIn::Call& call) const
{
    // The group id has to be present but does not choose the clips. Unlike playList, the answer
    // has no group head, so the page can be returned directly.
    if (call.field(QStringLiteral("group_id")).isEmpty())
        return StationApiStandIn::refused(QStringLiteral("分组不存在"));
    QJsonArray all;
    for (const Programme& programme : m_programmes) {
        if (programme.type == QLatin1String("3"))
            all.append(row(programme));
    }
    return page(call, all, QStringLiteral("video_list"));
}

HttpResponse VideoVodApiStandIn::search(const StationApiStandIn::Call& call) const
{
    // An empty key matches nothing and gives an empty page; without that test contains would
    // accept every name. The description is tested the other way round, as the fixed phrase
    // containing the key: "栖川" therefore finds the 23 programmes that are not clips, whatever
    // their names, plus the clip "栖川大桥", 24 in all.
    const QString key = call.field(QStringLiteral("key"));
    QJsonArray all;
    for (const Programme& programme : m_programmes) {
        // By name, or by the description its page gives (the station's programmes, not the clips).
        if (key.isEmpty()
            || !(programme.name.contains(key)
                 || (programme.type != QLatin1String("3") && QStringLiteral("栖川电视台出品").contains(key))))
            continue;
        // Search results use other field names and want the counts as text, so the values are
        // taken from row to keep them equal to those in the lists.
        const QJsonObject r = row(programme);
        all.append(
            QJsonObject{{QStringLiteral("id"), programme.id},
                        {QStringLiteral("name"), programme.name},
                        {QStringLiteral("time"), r.value(QLatin1String("play_duration"))},
                        {QStringLiteral("plays"), QString::number(r.value(QLatin1String("play_times")).toInt())},
                        {QStringLiteral("likes"), QString::number(r.value(QLatin1String("praise_times")).toInt())},
                        {QStringLiteral("comments"), QString::number(r.value(QLatin1String("comment_times")).toInt())},
                        {QStringLiteral("pic"), r.value(QLatin1String("pic_url"))}});
    }
    return page(call, all, QStringLiteral("videos"));
}

HttpResponse VideoVodApiStandIn::isFavorite(const StationApiStandIn::Call& call) const
{
    const QString id = call.field(QStringLiteral("video_id"));
    // "2" asks about a group; any other value, even an empty one, counts as "1", a programme. The
    // two kinds are compared along with the id, so a group and a programme with equal ids stay
    // apart.
    const QString type =
        call.field(QStringLiteral("type")) == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    bool collected = false;
    // A user without favourites gives an empty list and thus status 0, not a refusal.
    for (const Favourite& favourite : favourites(call.field(QStringLiteral("user_id"))))
        collected = collected || (favourite.id == id && favourite.type == type);
    return StationApiStandIn::accepted(QJsonObject{{QStringLiteral("status"), collected ? 1 : 0}});
}

HttpResponse VideoVodApiStandIn::editCollection(const StationApiStandIn::Call& call)
{
    const QString user = call.field(QStringLiteral("user_id"));
    // Here "type" is the operation, "0" to add and "1" to remove, and "flag" is the kind, "1" for
    // a programme and "2" for a group. In isFavorite the field "type" holds the kind instead.
    const QString type = call.field(QStringLiteral("type"));
    const QString flag = call.field(QStringLiteral("flag"));
    // Empty parts are dropped, so "5001,,5002" gives two ids and "," gives none, which is refused
    // below.
    const QStringList ids = call.field(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (user.isEmpty() || ids.isEmpty() || (type != QLatin1String("0") && type != QLatin1String("1"))
        || (flag != QLatin1String("1") && flag != QLatin1String("2")))
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    // of creates the user's list when there is none, so it comes after the checks and a refused
    // call leaves no entry behind.
    QList<Favourite>& list = m_favourites.of(user);
    for (const QString& id : ids) {
        // The old entry goes first in both operations. For adding, this prevents duplicates and
        // moves a favourite added again to the front; removing one that is not there does nothing.
        // Since each id is prepended in turn, "5001,5002" ends with "5002" first.
        list.removeIf([&](const Favourite& f) { return f.id == id && f.type == flag; });
        if (type == QLatin1String("0"))
            list.prepend({id, flag});
    }
    return StationApiStandIn::accepted();
}

HttpResponse VideoVodApiStandIn::myCollection(const StationApiStandIn::Call& call) const
{
    const QString user = call.field(QStringLiteral("user_id"));
    if (user.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("请先登录"));
    QJsonArray all;
    for (const Favourite& favourite : favourites(user)) {
        // editCollection accepts ids without looking them up, so a programme may be unknown here:
        // "9999" is listed as "节目9999". For a group the name comes from groupName and this result
        // is not used.
        const Programme* programme = find(favourite.id);
        const QString name = favourite.type == QLatin1String("2")
            ? groupName(favourite.id)
            : (programme ? programme->name : QStringLiteral("节目%1").arg(favourite.id));
        // The kind selects the picture pattern: group "11" gives "group-11.png", programme "5001"
        // gives "vod-5001.png", as in playList and row.
        const QString picture =
            favourite.type == QLatin1String("2") ? QStringLiteral("group-%1.png") : QStringLiteral("vod-%1.png");
        all.append(QJsonObject{
            {QStringLiteral("collection_id"), favourite.id},
            {QStringLiteral("collection_type"), favourite.type},
            {QStringLiteral("collection_name"), name},
            {QStringLiteral("pic_url"), address(QStringLiteral("/standin/images/") + picture.arg(favourite.id))},
            {QStringLiteral("status"), QStringLiteral("1")}});
    }
    // The rows keep the stored order, so the latest favourites are on the first page.
    return page(call, all, QStringLiteral("collection_list"));
}

} // namespace standin
