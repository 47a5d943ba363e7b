#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QNetworkReply;

namespace testsupport {

// Counts the answers the client's shared network manager has taken, by the end of their path,
// each once the reply's own handlers have run (the manager reports a reply before them).
class TakenAnswers {
public:
    // Counts the answers whose path ends with pathEnd; a filter may narrow them further.
    explicit TakenAnswers(const QString& pathEnd, std::function<bool(const QNetworkReply*)> filter = {});
    // Counts every answer, by path.
    TakenAnswers();

    int count() const { return m_count; }
    int count(const QString& path) const { return m_byPath.value(path); }
    // Waits until at least that many answers have been taken.
    bool waitFor(int answers, int timeoutMs = 20000) const;
    // Sends and waits for one more answer than counted before.
    bool waitForNext(const std::function<void()>& send);

private:
    QObject m_context;
    int m_count = 0;
    QHash<QString, int> m_byPath;
};

} // namespace testsupport
