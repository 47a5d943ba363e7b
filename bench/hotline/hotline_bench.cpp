// Replaces a stored directory of 1,000 hotlines (one transaction on a real SQLite file), reads
// and groups it back as an offline refresh does, and runs the search page's match for every
// keystroke of a few keywords: the median and slowest time of each over several rounds.
// Anchor, in the same rounds: the sqlite3 shell importing the same rows (".import" of a CSV file
// into the same table, delete and import in one transaction) ten times in one process, less the
// same shell opening the file and reading the table's schema only, per import. The databases go
// to the folder given as the first argument (a tmpfs leaves the statements' work without the
// disk's syncs), else to a temporary folder.
#include "bench/support/ResidentMemory.h"
#include "features/surveys/hotline/QNHotlineSearchController.h"
#include "features/surveys/hotline/QNHotlineTool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QJsonArray thousandHotlines()
{
    const QStringList groups = {QStringLiteral("紧急求助"), QStringLiteral("政务服务"), QStringLiteral("交通出行"),
                                QStringLiteral("医疗卫生"), QStringLiteral("水电燃气"), QStringLiteral("教育文化"),
                                QStringLiteral("银行保险"), QStringLiteral("生活服务")};
    QJsonArray items;
    for (int i = 0; i < 1000; ++i) {
        items.append(QJsonObject{{"item_id", i + 1},
                                 {"num_name", QStringLiteral("服务热线%1 Service%2").arg(i * 7919 % 1000).arg(i)},
                                 {"tel", QStringLiteral("0881-%1").arg(5000000 + i * 37)},
                                 {"tel_description", QStringLiteral("说明%1").arg(i)},
                                 {"status", i % 5 == 0 ? 0 : 1},
                                 {"group_id", i % groups.size()},
                                 {"group_name", groups.at(i % groups.size())}});
    }
    return items;
}

QString csvField(const QJsonValue& value)
{
    QString text;
    if (value.isDouble())
        text = QString::number(qlonglong(value.toDouble()));
    else
        text = value.toString();
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The rows as the table holds them (an explicit id first), one CSV line each.
QByteArray csvRows(const QJsonArray& items)
{
    static const char* const columns[] = {"item_id", "num_name", "tel", "tel_description", "status", "group_id",
                                          "group_name"};
    QByteArray csv;
    int id = 0;
    for (const QJsonValue& entry : items) {
        const QJsonObject item = entry.toObject();
        QStringList fields{QString::number(++id)};
        for (const char* column : columns)
            fields << csvField(item.value(QLatin1String(column)));
        csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
    }
    return csv;
}

// One run of the sqlite3 shell on the file with this script on its input: its wall time.
qint64 shellRun(const QString& database, const QByteArray& script)
{
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), database});
    shell.write(script);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", shell.readAllStandardError().constData());
        std::exit(1);
    }
    return timer.nsecsElapsed();
}

// The replace as it was before statements were prepared once: the INSERT text built, prepared,
// bound from a QVariant list and finalised for every row.
bool replacePreparingEveryRow(platform::SqliteDatabase& db, const QJsonArray& items)
{
    static const QStringList columns{QStringLiteral("item_id"),         QStringLiteral("num_name"),
                                     QStringLiteral("tel"),             QStringLiteral("tel_description"),
                                     QStringLiteral("status"),          QStringLiteral("group_id"),
                                     QStringLiteral("group_name")};
    if (!db.beginTransaction() || !db.executeUpdate(QStringLiteral("DELETE FROM t_hotlines")))
        return false;
    for (const QJsonValue& entry : items) {
        const QJsonObject item = entry.toObject();
        QList<QVariant> values;
        for (const QString& column : columns) {
            const QJsonValue value = item.value(column);
            if (value.isDouble()) {
                const double number = value.toDouble();
                values.append(std::trunc(number) == number ? QString::number(qlonglong(number))
                                                           : QString::number(number, 'g', 17));
            } else if (value.isString()) {
                values.append(value.toString());
            } else {
                values.append(QVariant());
            }
        }
        if (!db.executeUpdate(
                QStringLiteral("INSERT INTO t_hotlines (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(columns.join(u", ")),
                values)) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

struct Times {
    std::vector<double> ms;
    void add(qint64 ns) { ms.push_back(double(ns) / 1e6); }
    double median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    void print(const char* what) const
    {
        std::printf("%-44s runs %4zu  median %8.3f ms  max %8.3f ms\n", what, ms.size(), median(),
                    *std::max_element(ms.begin(), ms.end()));
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hotline_bench-XXXXXX")
                                  : QString());
    if (!folder.isValid())
        return 1;
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("dulm.sqlite")));
    const QJsonArray items = thousandHotlines();

    // The shell's file and the earlier replace's file: the same table, made by our first use.
    const QString shellDatabase = folder.filePath(QStringLiteral("shell.sqlite"));
    const QString earlierDatabase = folder.filePath(QStringLiteral("earlier.sqlite"));
    for (const QString& path : {shellDatabase, earlierDatabase}) {
        QNHotlineTool::setDatabasePath(path);
        if (!QNHotlineTool::replaceHotlines(items))
            return 1;
    }
    platform::SqliteDatabase earlier;
    if (!earlier.open(earlierDatabase))
        return 1;
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("dulm.sqlite")));
    const QString csvPath = folder.filePath(QStringLiteral("rows.csv"));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::WriteOnly) || csv.write(csvRows(items)) < 0)
        return 1;
    csv.close();
    constexpr int ImportsPerShell = 10;
    QByteArray importScript = ".mode csv\n";
    for (int i = 0; i < ImportsPerShell; ++i)
        importScript += "BEGIN EXCLUSIVE;\nDELETE FROM t_hotlines;\n.import " + QFile::encodeName(csvPath)
                        + " t_hotlines\nCOMMIT;\n";
    const QByteArray openScript = "SELECT count(*) FROM sqlite_schema WHERE name = 't_hotlines';\n";

    Times replace;
    Times replaceEarlier;
    Times read;
    Times shellImport;
    Times shellOpen;
    Times shellNet;
    QNHotlineDirectory directory;
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!QNHotlineTool::replaceHotlines(items)) {
            std::fprintf(stderr, "replace failed: %s\n", qPrintable(QNHotlineTool::lastErrorMessage()));
            return 1;
        }
        replace.add(timer.nsecsElapsed());
        timer.restart();
        if (!replacePreparingEveryRow(earlier, items)) {
            std::fprintf(stderr, "earlier replace failed: %s\n", qPrintable(earlier.lastErrorMessage()));
            return 1;
        }
        replaceEarlier.add(timer.nsecsElapsed());
        timer.restart();
        directory = QNHotlineTool::hotlinesWithParameters().value_or(QNHotlineDirectory());
        read.add(timer.nsecsElapsed());
        const qint64 imported = shellRun(shellDatabase, importScript);
        const qint64 opened = shellRun(shellDatabase, openScript);
        shellImport.add(imported);
        shellOpen.add(opened);
        shellNet.add((imported - opened) / ImportsPerShell);
    }
    qsizetype rows = 0;
    for (const auto& group : directory)
        rows += group->objects.size();

    Times keystroke;
    const QStringList keywords = {QStringLiteral("服务热线12"), QStringLiteral("0881-50"), QStringLiteral("SERVICE9"),
                                  QStringLiteral("没有这个")};
    qsizetype found = 0;
    for (int round = 0; round < 20; ++round) {
        for (const QString& keyword : keywords) {
            for (qsizetype length = 1; length <= keyword.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                found += QNHotlineSearchController::search(directory, keyword.left(length)).size();
                keystroke.add(timer.nsecsElapsed());
            }
        }
    }

    std::printf("hotlines %lld in %lld groups (file %s)\n", qlonglong(rows), qlonglong(directory.size()),
                qPrintable(QNHotlineTool::databasePath()));
    replace.print("replace 1,000 (one transaction)");
    replaceEarlier.print("replace 1,000, a statement per row (earlier)");
    shellImport.print("anchor: sqlite3, 10 x .import 1,000 (process)");
    shellOpen.print("anchor: sqlite3 open and schema (process)");
    shellNet.print("anchor: sqlite3 .import 1,000 net");
    std::printf("replace / sqlite3 import: %.2f x (median of net rounds), %.2f x (difference of medians)\n",
                replace.median() / shellNet.median(),
                replace.median() / ((shellImport.median() - shellOpen.median()) / ImportsPerShell));
    std::printf("earlier replace / sqlite3 import: %.2f x (median of net rounds)\n",
                replaceEarlier.median() / shellNet.median());
    read.print("read and group 1,000 (offline refresh)");
    keystroke.print("search per keystroke over 1,000");
    std::printf("results counted %lld; resident memory %ld kB\n", qlonglong(found), residentKilobytes());
    QNHotlineTool::setDatabasePath({});
    return 0;
}
