// Replaces a stored directory of 1,000 hotlines (one transaction on a real SQLite file), reads
// and groups it back as an offline refresh does, and runs the search page's match for every
// keystroke of a few keywords: the median and slowest time of each over several rounds.
#include "bench/support/ResidentMemory.h"
#include "features/surveys/hotline/QNHotlineSearchController.h"
#include "features/surveys/hotline/QNHotlineTool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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
                                 {"tel", QStringLiteral("0592-%1").arg(5000000 + i * 37)},
                                 {"tel_description", QStringLiteral("说明%1").arg(i)},
                                 {"status", i % 5 == 0 ? 0 : 1},
                                 {"group_id", i % groups.size()},
                                 {"group_name", groups.at(i % groups.size())}});
    }
    return items;
}

struct Times {
    std::vector<double> ms;
    void add(qint64 ns) { ms.push_back(double(ns) / 1e6); }
    void print(const char* what) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-44s runs %4zu  median %8.3f ms  max %8.3f ms\n", what, sorted.size(), sorted[sorted.size() / 2],
                    sorted.back());
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("dulm.sqlite")));
    const QJsonArray items = thousandHotlines();

    Times replace;
    Times read;
    QNHotlineDirectory directory;
    for (int round = 0; round < 15; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!QNHotlineTool::replaceHotlines(items)) {
            std::fprintf(stderr, "replace failed: %s\n", qPrintable(QNHotlineTool::lastErrorMessage()));
            return 1;
        }
        replace.add(timer.nsecsElapsed());
        timer.restart();
        directory = QNHotlineTool::hotlinesWithParameters().value_or(QNHotlineDirectory());
        read.add(timer.nsecsElapsed());
    }
    qsizetype rows = 0;
    for (const auto& group : directory)
        rows += group->objects.size();

    Times keystroke;
    const QStringList keywords = {QStringLiteral("服务热线12"), QStringLiteral("0592-50"), QStringLiteral("SERVICE9"),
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
    read.print("read and group 1,000 (offline refresh)");
    keystroke.print("search per keystroke over 1,000");
    std::printf("results counted %lld; resident memory %ld kB\n", qlonglong(found), residentKilobytes());
    QNHotlineTool::setDatabasePath({});
    return 0;
}
