// The hotline directory on real SQLite files over a loopback station: the replace, its order
// and grouping, offline reads, empty answers, a failing insert, a hostile name, a process
// killed in the middle of a replace, and the favourite change.
#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/SqliteDatabase.h"
#include "tests/features/surveys/hotline/HotlineTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <QDir>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

using hotlinetest::HotlineStation;

namespace {

// What one refresh handed back: exactly one of the handlers, counted.
struct Refresh {
    // The handlers add to these counts rather than set a flag, so a handler called twice shows up
    // as 2 instead of passing unnoticed.
    int successes = 0;
    int failures = 0;
    QNHotlineDirectory directory;
    platform::Error error;

    // Both handlers capture `this`, so the Refresh has to stay alive and in place until one of
    // them has run; the tests keep it as a local and wait for ended().
    void run(const QString& userId = QStringLiteral("－1"))
    {
        QNHotlineParameters parameters;
        parameters.user_id = userId;
        QNHotlineTool::hotlineWithParameters(
            parameters,
            [this](const QNHotlineDirectory& d) {
                ++successes;
                directory = d;
            },
            [this](const platform::Error& e) {
                ++failures;
                error = e;
            });
    }
    // True after the first handler call of either kind. It does not show that no second call
    // follows, which is why some tests process further events before checking the counts.
    bool ended() const { return successes + failures > 0; }
};

// Rows of t_hotlines as "id|num_name|status", read with SQLite's own command line tool.
QString commandLineRows(const QString& path, const QString& sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, sql});
    // A tool that is absent or hangs yields this text instead of rows, so the caller's comparison
    // fails with a readable reason.
    if (!sqlite.waitForFinished(30000))
        return QStringLiteral("sqlite3 did not finish");
    // Trimming removes the newline after the last row, so a count reads as "12" and several rows
    // are joined by single newlines.
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Starts this test program as a child that runs one disabled test on the database at the path;
// what the child said once it has said `ready` (or gone quiet).
QByteArray startChild(QProcess& child, const QString& test, const QString& databasePath, const QByteArray& ready)
{
    // The child starts from a copy of this process's environment and gets one variable more; the
    // parent's own environment is left unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CITYMEDIA_HOTLINE_CHILD_DATABASE"), databasePath);
    child.setProcessEnvironment(environment);
    // The child tests have the DISABLED_ prefix so that a normal run skips them. Both arguments
    // are needed: one lets disabled tests run, the other keeps the child from running the rest of
    // the program.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    QByteArray said;
    if (!child.waitForStarted())
        return said;
    // Output can arrive in pieces, so it is collected until the marker is complete. The 30 seconds
    // apply to each wait, not to the whole loop, and a child that exits early ends it too; callers
    // therefore check the marker themselves.
    while (!said.contains(ready) && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    return said;
}

} // namespace

// Follows one answer through request, table and grouped directory, then repeats it to show that a
// refresh replaces the rows instead of adding to them.
TEST_F(HotlineStation, RefreshStoresTheAnswerAndReadsItBackGroupedAndSorted)
{
    Refresh first;
    first.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.ended(); }));
    ASSERT_EQ(first.successes, 1);
    EXPECT_EQ(first.failures, 0);
    // Groups where their names first occur, though far apart in the answer; within a group by
    // code: upper-case before lower-case, Chinese by code point.
    EXPECT_EQ(describe(first.directory),
              QStringLiteral("紧急求助: 交通事故报警 122, 急救中心 120, 报警电话 110, 火警 119 | "
                             "政务服务: 市民热线 12345, 消费者投诉 12315, 燃气抢修 96300 | "
                             "交通出行: Airport 大巴 5730000, Bus 公交查询 96512, airport 机场问询 96363, "
                             "出租车投诉 96300 | "
                             "其他: '); DROP TABLE t_hotlines; -- 1000000"));
    // Numbers come back with their digits; the two number fields as numbers.
    const auto& police = first.directory.first()->objects.at(2);
    // Index 2 of the first group is item 1, the first of the answer, because sorting by name puts
    // 交通事故报警 and 急救中心 ahead of 报警电话.
    EXPECT_EQ(police->item_id, QStringLiteral("1"));
    EXPECT_EQ(police->status, QVariant(1LL));
    EXPECT_EQ(police->group_id, QVariant(1LL));
    EXPECT_EQ(police->tel_description, QStringLiteral("公安报警"));

    // The table holds the answer's items in its order, the new key left out; a second identical
    // refresh leaves it the same.
    const QString order = QStringLiteral("SELECT item_id FROM t_hotlines ORDER BY id");
    // Ordering by the table's own id shows the order of insertion, which the sorted directory
    // would hide. It is kept as a string to compare with the table after the second refresh.
    const QString stored = commandLineRows(databasePath, order);
    EXPECT_EQ(stored, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    Refresh second;
    second.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.ended(); }));
    EXPECT_EQ(commandLineRows(databasePath, order), stored);
    EXPECT_EQ(describe(second.directory), describe(first.directory));
    // Twelve rows after two refreshes of twelve items: an appending refresh would leave 24.
    EXPECT_EQ(commandLineRows(databasePath, QStringLiteral("SELECT count(*) FROM t_hotlines")), QStringLiteral("12"));
    EXPECT_EQ(requestsTo(QStringLiteral("hotline/list")).size(), 2);
}

TEST_F(HotlineStation, OfflineReadsTheStoredDirectoryWithoutAsking)
{
    setOnline(false);
    Refresh empty;
    empty.run();
    // There is deliberately no waiting here: the handler has to have run before run() returns.
    ASSERT_TRUE(empty.ended()) << "offline answers at once";
    EXPECT_EQ(empty.successes, 1);
    EXPECT_TRUE(empty.directory.isEmpty());

    setOnline(true);
    Refresh online;
    online.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return online.ended(); }));
    setOnline(false);
    Refresh offline;
    offline.run();
    EXPECT_EQ(offline.successes, 1);
    EXPECT_EQ(describe(offline.directory), describe(online.directory));
    // Three refreshes ran, but just the online one in the middle reached the station.
    EXPECT_EQ(requestsTo(QStringLiteral("hotline/list")).size(), 1);

    // The stored directory survives a new connection (a restart).
    QNHotlineTool::setDatabasePath(databasePath);
    // Reads the table directly, with no refresh and so no request, which makes the stored rows the
    // sole source of this directory.
    const std::optional<QNHotlineDirectory> reopened = QNHotlineTool::hotlinesWithParameters();
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(describe(*reopened), describe(online.directory));
}

TEST_F(HotlineStation, EmptyOrMissingListsKeepTheTableAndStillAnswerOnce)
{
    // Five ways to have no usable items: an empty list, data without a list, no data at all, a
    // refusal by ret 1, and a list whose entries are not objects. Each is expected to end as a
    // success showing what is already stored.
    const QList<QJsonObject> answers = {
        QJsonObject{{"ret", 0}, {"data", QJsonObject{{"tel_items", QJsonArray()}}}},
        QJsonObject{{"ret", 0}, {"data", QJsonObject()}},
        QJsonObject{{"ret", 0}},
        QJsonObject{{"ret", 1}, {"desp", "refused"}},
        QJsonObject{{"ret", 0}, {"data", QJsonObject{{"tel_items", QJsonArray{1, "two", QJsonValue()}}}}},
    };
    // The order matters: the empty table has to be tried first, because the second round fills it
    // and nothing here empties it again.
    for (const bool stored : {false, true}) {
        // The inner loop leaves its last answer installed for hotline/list, so the second round
        // needs the fixture list back before it can fill the table.
        installHotlines();
        if (stored) {
            Refresh fill;
            fill.run();
            ASSERT_TRUE(testsupport::waitUntil([&] { return fill.ended(); }));
        }
        for (const QJsonObject& answer : answers) {
            api->action(QStringLiteral("hotline/list"), [answer](const standin::StationApiStandIn::Call&) {
                return standin::HttpResponse::json(QJsonDocument(answer).toJson());
            });
            Refresh refresh;
            refresh.run();
            ASSERT_TRUE(testsupport::waitUntil([&] { return refresh.ended(); }))
                << "one handler even for an empty answer over an empty table";
            // Gives a late second handler call the chance to arrive before the counts are checked.
            testsupport::processEvents();
            EXPECT_EQ(refresh.successes, 1);
            EXPECT_EQ(refresh.failures, 0);
            // The fixture's twelve items fall into four groups, so 4 means the old directory came
            // back and 0 that the table was empty from the start.
            EXPECT_EQ(refresh.directory.size(), stored ? 4 : 0) << QJsonDocument(answer).toJson().toStdString();
        }
    }
}

TEST_F(HotlineStation, AFailingInsertRollsBackToTheOldRows)
{
    Refresh fill;
    fill.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fill.ended(); }));
    const QString before = describe(fill.directory);

    // A second connection makes the insert of one name fail.
    {
        // The scope closes this connection before the refresh starts. The trigger remains, since
        // it is part of the database file and applies to the tool's connection as well.
        platform::SqliteDatabase other;
        ASSERT_TRUE(other.open(databasePath));
        ASSERT_TRUE(other.executeUpdate(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t_hotlines WHEN NEW.num_name = 'boom' "
                           "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END")));
    }
    // The failing item stands in the middle: by then the old rows are to be replaced and 新的一 has
    // been accepted, so the rollback has to undo real work and not just skip a bad row.
    answerList({item(1, QStringLiteral("新的一"), QStringLiteral("1"), QStringLiteral("新组")),
                item(2, QStringLiteral("boom"), QStringLiteral("2"), QStringLiteral("新组")),
                item(3, QStringLiteral("新的三"), QStringLiteral("3"), QStringLiteral("新组"))});
    Refresh refresh;
    refresh.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return refresh.ended(); }));
    EXPECT_EQ(refresh.successes, 0);
    EXPECT_EQ(refresh.failures, 1);
    // The trigger's own text has to reach the caller, which shows that the failure came from the
    // insert and not from something earlier.
    EXPECT_TRUE(refresh.error.description.contains(QStringLiteral("refused by trigger")))
        << refresh.error.description.toStdString();
    const std::optional<QNHotlineDirectory> after = QNHotlineTool::hotlinesWithParameters();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(describe(*after), before) << "the old directory, whole";
    // A transaction left open would keep its lock on the file and get in the way of the next
    // replace.
    EXPECT_FALSE(QNHotlineTool::database()->inTransaction());
}

TEST_F(HotlineStation, AHostileNameIsStoredAsTextAndTheTableSurvives)
{
    const QString hostile = QStringLiteral("'); DROP TABLE t_hotlines; --");
    // SQL is placed in the name, the number and the group, so each text has to be stored
    // unchanged. The second item covers the other extreme: a null name, a numeric tel, and no
    // group or status.
    answerList({item(1, hostile, QStringLiteral("1'; DELETE FROM t_hotlines; --"), QStringLiteral("\" OR 1=1 --")),
                QJsonObject{{"item_id", 2}, {"num_name", QJsonValue()}, {"tel", 12}}});
    Refresh refresh;
    refresh.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return refresh.ended(); }));
    ASSERT_EQ(refresh.successes, 1);
    // The item without a group forms a group of its own with an empty name, after the named one.
    ASSERT_EQ(refresh.directory.size(), 2);
    const auto& named = refresh.directory.first()->objects.first();
    EXPECT_EQ(named->num_name, hostile);
    EXPECT_EQ(named->tel, QStringLiteral("1'; DELETE FROM t_hotlines; --"));
    EXPECT_EQ(refresh.directory.first()->group_name, QStringLiteral("\" OR 1=1 --"));
    // Missing and null values are NULL in the table and read as empty texts.
    const auto& sparse = refresh.directory.at(1)->objects.first();
    EXPECT_EQ(refresh.directory.at(1)->group_name, QString());
    EXPECT_EQ(sparse->num_name, QString());
    EXPECT_EQ(sparse->tel, QStringLiteral("12"));
    EXPECT_EQ(sparse->status, QVariant(1LL)) << "no stored status is no favourite";
    // The directory shows an empty text for a null name, so the table is asked directly to tell
    // NULL from an empty string.
    EXPECT_EQ(commandLineRows(databasePath, QStringLiteral("SELECT count(*) FROM t_hotlines WHERE num_name IS NULL")),
              QStringLiteral("1"));
}

TEST_F(HotlineStation, AnUnopenableDatabaseFailsOnceInsteadOfSilence)
{
    // SQLite creates a missing database file but not missing folders, so this path cannot be
    // opened.
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("missing/folder/dulm.sqlite")));
    // Offline the database is the only source, while online a station answer is available as well;
    // both ways have to report the failure exactly once.
    for (const bool online : {false, true}) {
        setOnline(online);
        Refresh refresh;
        refresh.run();
        ASSERT_TRUE(testsupport::waitUntil([&] { return refresh.ended(); }));
        EXPECT_EQ(refresh.successes, 0);
        EXPECT_EQ(refresh.failures, 1);
        EXPECT_EQ(refresh.error.domain, QNHotlineTool::ErrorDomain);
    }
}

TEST_F(HotlineStation, AFailedFirstOpenIsTriedAgainOnTheNextUse)
{
    const QString folderPath = folder.filePath(QStringLiteral("later"));
    QNHotlineTool::setDatabasePath(folderPath + QStringLiteral("/dulm.sqlite"));
    setOnline(false);
    Refresh failed;
    failed.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.ended(); }));
    EXPECT_EQ(failed.failures, 1);
    EXPECT_TRUE(QNHotlineTool::isDatabaseError(failed.error));

    // Creating the folder is the only repair. The path is not set a second time, so the tool has
    // to retry the open by itself.
    ASSERT_TRUE(QDir().mkpath(folderPath));
    setOnline(true);
    Refresh later;
    later.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return later.ended(); }));
    EXPECT_EQ(later.failures, 0);
    ASSERT_EQ(later.successes, 1);
    // Four groups, the whole fixture list, show that the late open led to a usable table and not
    // merely to a call without error.
    EXPECT_EQ(later.directory.size(), 4);
}

// Run only as the child of the next test: holds a read transaction on the database at the given
// path and lets it go once another process waits for the write lock (SQLite's pending byte).
TEST(HotlineReaderChild, DISABLED_ReadUntilAWriterWaits)
{
    const QString path = qEnvironmentVariable("CITYMEDIA_HOTLINE_CHILD_DATABASE");
    ASSERT_FALSE(path.isEmpty());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY); // kept open: a close drops our locks
    ASSERT_GE(fd, 0);
    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(path));
    // A plain BEGIN takes no lock in SQLite; the SELECT that follows takes the shared lock, and
    // the open transaction keeps it after the statement is finished.
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("BEGIN")));
    auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM t_hotlines"));
    ASSERT_TRUE(rows && rows->next());
    // Finishes the statement before the COMMIT further down. The read lock survives this because
    // the transaction is still open.
    rows.reset();
    // The parent starts its replace on this word, so it may be printed only once the read lock is
    // held. The flush is needed because output to a pipe is buffered.
    fputs("reading\n", stdout);
    fflush(stdout);
    for (;;) {
        // F_GETLK takes no lock: it overwrites the structure with a lock that would conflict, or
        // sets l_type to F_UNLCK if there is none. The structure is therefore filled in afresh on
        // each turn.
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0x40000000; // the pending byte
        probe.l_len = 1;
        ASSERT_EQ(::fcntl(fd, F_GETLK, &probe), 0);
        // Locks of the calling process are not reported, so a write lock here belongs to another
        // process. A read lock on this byte can come from a reader that is just starting and does
        // not end the wait.
        if (probe.l_type == F_WRLCK)
            break;
        sched_yield();
    }
    // Ends the transaction while the descriptor is still open, so it is SQLite that releases the
    // lock and not the close.
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("COMMIT")));
    ::close(fd);
    fputs("released\n", stdout);
    fflush(stdout);
}

TEST_F(HotlineStation, AReplaceWaitsForAnotherReaderInsteadOfFailingAtOnce)
{
    Refresh fill;
    fill.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fill.ended(); }));

    QProcess reader;
    QByteArray said = startChild(reader, QStringLiteral("HotlineReaderChild.DISABLED_ReadUntilAWriterWaits"),
                                 databasePath, "reading");
    ASSERT_TRUE(said.contains("reading")) << said.toStdString();

    // Called directly, so this process blocks inside the call while the child still reads. It can
    // succeed only if the tool waits for the lock, because the child lets go no sooner than it
    // sees a writer waiting.
    const bool replaced = QNHotlineTool::replaceHotlines(
        {item(1, QStringLiteral("新的一"), QStringLiteral("1"), QStringLiteral("新组"))});
    EXPECT_TRUE(replaced) << QNHotlineTool::lastErrorMessage().toStdString();
    ASSERT_TRUE(reader.waitForFinished(30000));
    // Adds what the child wrote after "reading"; the word "released" shows that it saw the waiting
    // writer and ended normally.
    said += reader.readAllStandardOutput();
    EXPECT_TRUE(said.contains("released")) << said.toStdString();
    EXPECT_EQ(commandLineRows(databasePath, QStringLiteral("SELECT num_name FROM t_hotlines")),
              QStringLiteral("新的一"));
}

TEST_F(HotlineStation, TransportFailureKeepsTheTable)
{
    Refresh fill;
    fill.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fill.ended(); }));
    // The connection is dropped without a response. Unlike a refusal with ret 1, which counts as a
    // success showing the stored rows, this has to reach the failure handler.
    api->action(QStringLiteral("hotline/list"), [](const standin::StationApiStandIn::Call&) {
        standin::HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    Refresh refresh;
    refresh.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return refresh.ended(); }));
    EXPECT_EQ(refresh.failures, 1);
    EXPECT_EQ(refresh.successes, 0);
    EXPECT_EQ(commandLineRows(databasePath, QStringLiteral("SELECT count(*) FROM t_hotlines")), QStringLiteral("12"));
}

TEST_F(HotlineStation, FavouriteChangesArePerUserAndARefusalFails)
{
    logIn();
    struct Case {
        const char* number;
        const char* type;
        bool accepted;
    };
    // Type 0 adds a favourite and type 1 removes it. Traced in order: 3 is added, 5 is added, 3 is
    // removed, and 999 is refused as it is not in the list, which leaves only 5.
    const QList<Case> cases = {{"3", "0", true}, {"5", "0", true}, {"3", "1", true}, {"999", "0", false}};
    for (const Case& c : cases) {
        QNHotlineParameters parameters;
        parameters.user_id = QStringLiteral("7");
        parameters.number_id = QString::fromLatin1(c.number);
        parameters.type = QString::fromLatin1(c.type).toInt();
        // Two optionals rather than one result, so that a call of both handlers would be noticed
        // by the checks below.
        std::optional<int> status;
        std::optional<platform::Error> error;
        QNHotlineTool::modifyCollectionHotline(
            parameters, [&](int s) { status = s; }, [&](const platform::Error& e) { error = e; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return status || error; }));
        testsupport::processEvents();
        EXPECT_EQ(status.has_value(), c.accepted) << c.number;
        EXPECT_EQ(error.has_value(), !c.accepted) << c.number;
        if (status) {
            EXPECT_EQ(*status, QString::fromLatin1(c.type).toInt());
        }
        if (error) {
            EXPECT_EQ(error->description, QStringLiteral("号码不存在"));
        }
    }
    EXPECT_EQ(hotlines->favouritesOf(QStringLiteral("7")), QSet<QString>{QStringLiteral("5")});
    // The first request belongs to the first case, hence number 3 and type 0.
    const QUrlQuery sent = requestsTo(QStringLiteral("hotline/collection")).first().form();
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("number_id")), QStringLiteral("3"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("type")), QStringLiteral("0"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("user_id")), QStringLiteral("7"));

    // The list answers the user's favourites; another user has none.
    Refresh mine;
    mine.run(QStringLiteral("7"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return mine.ended(); }));
    // A status of 0 marks a favourite and 1 marks none, so the loop counts zeros and finds just
    // number 5.
    int favourites = 0;
    for (const auto& group : mine.directory)
        for (const auto& hotline : group->objects)
            favourites += hotline->status.toInt() == 0 ? 1 : 0;
    EXPECT_EQ(favourites, 1);
    stationtest::StationFixture::logOut();
    Refresh theirs;
    // Runs with the default user id after the logout, so the favourite of user 7 must no longer
    // appear, although the previous refresh stored it in the same table.
    theirs.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return theirs.ended(); }));
    for (const auto& group : theirs.directory)
        for (const auto& hotline : group->objects)
            EXPECT_EQ(hotline->status.toInt(), 1);
}

// Run only as the child of the next test: replaces the directory at the given path with 1,000
// numbers and, half-way, says so and waits to be killed.
TEST(HotlineReplaceChild, DISABLED_ReplaceUntilKilled)
{
    const QString path = qEnvironmentVariable("CITYMEDIA_HOTLINE_CHILD_DATABASE");
    ASSERT_FALSE(path.isEmpty());
    QNHotlineTool::setDatabasePath(path);
    QNHotlineTool::setInsertObserver([](int inserted) {
        // Stops after 500 of the 1,000 inserts, when the old rows are already being replaced but
        // nothing is committed.
        if (inserted != 500)
            return;
        fputs("half-way\n", stdout);
        fflush(stdout);
        // pause() returns after a handled signal, so the loop keeps the process inside the open
        // transaction until it is killed.
        for (;;)
            pause();
    });
    QJsonArray items;
    for (int i = 0; i < 1000; ++i)
        items.append(QJsonObject{{"item_id", i},
                                 {"num_name", QStringLiteral("新号码%1").arg(i)},
                                 {"tel", i},
                                 {"group_name", QStringLiteral("新组")}});
    QNHotlineTool::replaceHotlines(items);
    // Reached only if the replace ran to its end, which means the observer never stopped it.
    ADD_FAILURE() << "not killed";
}

TEST_F(HotlineStation, AProcessKilledMidReplaceLeavesTheOldDirectoryWhole)
{
    Refresh fill;
    fill.run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fill.ended(); }));
    // Moving the tool to another file leaves the parent without a connection to the database the
    // child is about to change, so neither locks nor cached state of this process affect the
    // result.
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("elsewhere.sqlite"))); // our connection closed

    QProcess child;
    const QByteArray said = startChild(child, QStringLiteral("HotlineReplaceChild.DISABLED_ReplaceUntilKilled"),
                                       databasePath, "half-way");
    ASSERT_TRUE(said.contains("half-way")) << said.toStdString();
    // The rollback journal exists while a write transaction is under way and holds what is needed
    // to restore the old pages. Without it the kill would prove nothing about recovery.
    EXPECT_TRUE(QFile::exists(databasePath + QStringLiteral("-journal"))) << "killed inside the transaction";
    ::kill(pid_t(child.processId()), SIGKILL);
    // The file may be read only after the child is really gone, since its locks would otherwise
    // still stand. CrashExit confirms that the signal ended it and not a normal return.
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // SQLite's own tool rolls the hot journal back and reads the old directory, whole.
    EXPECT_EQ(commandLineRows(databasePath,
                              QStringLiteral("SELECT group_concat(item_id) FROM "
                                             "(SELECT item_id FROM t_hotlines ORDER BY id)")),
              QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
    // Back to the original file, so the tool itself also has to read the recovered rows, grouped
    // as before the kill.
    QNHotlineTool::setDatabasePath(databasePath);
    const std::optional<QNHotlineDirectory> after = QNHotlineTool::hotlinesWithParameters();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(describe(*after), describe(fill.directory));
}
