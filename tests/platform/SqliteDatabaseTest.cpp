// The SQLite wrapper on real files: values only as bound text or NULL, rows by column name,
// SQLite's messages for failures, transactions, and a prepared statement run many times.
#include "platform/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(SqliteDatabase, BoundValuesRowsByNameAndMessages)
{
    // Declared before db, so db is destroyed first and the folder is removed with its file only
    // afterwards.
    QTemporaryDir folder;
    platform::SqliteDatabase db;
    // With no file opened yet, a statement returns false and leaves a message to read.
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(db.lastErrorMessage().isEmpty());
    ASSERT_TRUE(db.open(folder.filePath(QStringLiteral("a.sqlite"))));
    // An integer PRIMARY KEY is SQLite's own row number, so the two inserts below get ids 1 and 2,
    // which the query's ORDER BY relies on.
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, n int, s text)")));
    // Spliced into the SQL, the quote would end the literal and the rest would run as a statement.
    // Bound, it is plain data and must come back unchanged.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (n, s) VALUES (?, ?)"), {42, hostile}));
    // A default QVariant holds no value and is stored as NULL, which the second row read below
    // confirms.
    ASSERT_TRUE(
        db.executeUpdate(QStringLiteral("INSERT INTO t (n, s) VALUES (?, ?)"), {QVariant(), QStringLiteral("中文")}));

    // The id column has integer affinity, so SQLite turns a bound text "1" into a number before
    // comparing. Otherwise text would rank above every integer and no row would match.
    std::unique_ptr<platform::SqliteResultSet> rows =
        db.executeQuery(QStringLiteral("SELECT * FROM t WHERE id >= ? ORDER BY id"), {1});
    ASSERT_TRUE(rows);
    // A result set starts before its first row, so next() has to succeed before a column is read.
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->stringForColumn(QStringLiteral("n")), QStringLiteral("42"));
    EXPECT_EQ(rows->stringForColumn(QStringLiteral("s")), hostile);
    ASSERT_TRUE(rows->next());
    EXPECT_TRUE(rows->columnIsNull(QStringLiteral("n")));
    // Qt treats a null and an empty QString as equal, so this text cannot tell NULL from ''. Code
    // that cares must ask columnIsNull.
    EXPECT_EQ(rows->stringForColumn(QStringLiteral("n")), QString(""));
    EXPECT_EQ(rows->resultDictionary().value(QStringLiteral("s")), QStringLiteral("中文"));
    EXPECT_EQ(rows->stringForColumn(QStringLiteral("missing")), QString());
    // next() is false at the end of the rows, and hasError() then tells a normal end from a
    // failure.
    EXPECT_FALSE(rows->next());
    EXPECT_FALSE(rows->hasError());
    rows.reset();

    // The number of values is checked against the placeholders, so a surplus value fails the call
    // and the message gives both counts.
    EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {1, 2}));
    EXPECT_TRUE(db.lastErrorMessage().contains(QStringLiteral("2 values for 1 parameters")));
    EXPECT_FALSE(db.executeQuery(QStringLiteral("SELECT * FROM nowhere")));
    EXPECT_TRUE(db.lastErrorMessage().contains(QStringLiteral("no such table")));
}

TEST(SqliteDatabase, RollbackKeepsTheOldRowsCommitKeepsTheNew)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("b.sqlite"));
    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t (v text)")));
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t VALUES ('old')")));
    // Gives the count as text, or an empty string when the query fails, so a failure cannot pass
    // for "0". The result set ends with the call, leaving no read open when a transaction or
    // close() follows.
    auto count = [&] {
        auto rows = db.executeQuery(QStringLiteral("SELECT count(*) AS c FROM t"));
        return rows && rows->next() ? rows->stringForColumn(QStringLiteral("c")) : QString();
    };
    ASSERT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("DELETE FROM t")));
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.inTransaction());
    // The DELETE took the only row, and the rollback brought it back.
    EXPECT_EQ(count(), QStringLiteral("1"));
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("new")}));
    ASSERT_TRUE(db.commit());
    // Closing and reopening makes the next count come from the file: one old row and one committed
    // row give 2.
    db.close();
    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(count(), QStringLiteral("2"));
    // SQLite creates a missing file but not missing folders. The failed open also leaves db
    // closed, although it was open on another file before.
    EXPECT_FALSE(db.open(folder.filePath(QStringLiteral("no/such/folder/c.sqlite"))));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastErrorMessage().isEmpty());
}

TEST(SqliteDatabase, APreparedStatementIsBoundAndRunAgainAndAgain)
{
    QTemporaryDir folder;
    platform::SqliteDatabase db;
    ASSERT_TRUE(db.open(folder.filePath(QStringLiteral("d.sqlite"))));
    // UNIQUE gives the loop below a statement that prepares well but fails when it runs.
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, n int UNIQUE, s text)")));
    std::unique_ptr<platform::SqliteStatement> insert =
        db.prepareStatement(QStringLiteral("INSERT INTO t (n, s) VALUES (?, ?)"));
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->parameterCount(), 2);
    struct Row {
        QByteArray n;
        QString s; // null: bound as NULL
        bool stored;
    };
    // The third row repeats n = 1 and is refused. The fourth must still go in, which shows that a
    // failed run leaves the statement usable.
    const QList<Row> rows = {{"1", QStringLiteral("一"), true},
                             {"2", QString(), true},
                             {"1", QStringLiteral("again"), false}, // n is unique
                             {"3", QStringLiteral("x'); DROP TABLE t; --"), true}};
    for (const Row& row : rows) {
        // Parameters are numbered from 1, and both are bound on every pass, so no value from the
        // row before is relied on.
        ASSERT_TRUE(insert->bindText(1, row.n));
        // isNull() is true only for a null QString, so an empty but non-null text would be bound
        // as text.
        ASSERT_TRUE(row.s.isNull() ? insert->bindNull(2) : insert->bindText(2, row.s));
        EXPECT_EQ(insert->execute(), row.stored) << row.n.constData();
        if (!row.stored) {
            EXPECT_TRUE(insert->lastErrorMessage().contains(QStringLiteral("UNIQUE")));
        }
    }
    EXPECT_FALSE(insert->bindValues({1}));
    EXPECT_TRUE(insert->lastErrorMessage().contains(QStringLiteral("1 values for 2 parameters")));
    insert.reset();

    // Ids follow the order of insertion, and the refused row left nothing behind, so three rows
    // come back.
    auto all = db.executeQuery(QStringLiteral("SELECT n, s FROM t ORDER BY id"));
    ASSERT_TRUE(all);
    QStringList stored;
    while (all->next())
        stored << all->stringForColumn(QStringLiteral("n")) + QLatin1Char('=')
                      + (all->columnIsNull(QStringLiteral("s")) ? QStringLiteral("NULL")
                                                                : all->stringForColumn(QStringLiteral("s")));
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1=一"), QStringLiteral("2=NULL"),
                                   QStringLiteral("3=x'); DROP TABLE t; --")}));
    // SQLite looks tables up while preparing, so an unknown one gives a null statement before any
    // value is bound.
    EXPECT_FALSE(db.prepareStatement(QStringLiteral("INSERT INTO nowhere VALUES (?)")));
    EXPECT_TRUE(db.lastErrorMessage().contains(QStringLiteral("no such table")));
}
