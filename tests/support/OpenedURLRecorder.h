#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// Records the addresses of the given schemes that Qt's desktop services are asked to open,
// while it lives (in place of the desktop's handlers). Meanwhile a desktop entry in the user's
// applications folder declares it the handler of those schemes, so they can be opened.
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
    QString m_entry;
};

} // namespace testsupport
