#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// Records the addresses of the given schemes that Qt's desktop services are asked to open,
// while it lives (in place of the desktop's handlers).
class OpenedURLRecorder : public QObject {
    Q_OBJECT
public:
    explicit OpenedURLRecorder(const QStringList& schemes);
    ~OpenedURLRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};

} // namespace testsupport
