#pragma once

#include "platform/CallbackContext.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace platform {

// Scales pictures smoothly to a size in pixels on worker threads and delivers them on the main
// thread, so that drawing a new picture at the size it is shown costs the main thread a copy at
// most. One scale serves every caller of the same picture (by its cache key) and size; one no
// caller waits for any more is left out when it has not started. A completion with a context is
// dropped once the context is gone; cancel() drops it as well.
class ImageScaler : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& scaled)>;
    using Token = quint64;

    explicit ImageScaler(QObject* parent = nullptr);
    ~ImageScaler() override;

    // The process's scaler.
    static ImageScaler& shared();

    // Starts scaling the picture to size (pixels, ignoring its aspect ratio); the completion runs
    // on the main thread later. The scaled picture keeps the source's pixels' kind: 32-bit,
    // premultiplied when the source has alpha.
    Token scale(const QImage& image, const QSize& size, Completion completion, const QObject* context = nullptr);
    void cancel(Token token);

    // Scales that have not been delivered yet; for benchmarks and tests.
    int pendingScales() const { return int(m_jobs.size()); }

private:
    struct Waiter {
        Token token = 0;
        Completion completion;
        CallbackContext context;
    };
    struct Job {
        QList<Waiter> waiters;
        // Cleared when no one waits any more: a scale that has not started is left out.
        std::shared_ptr<std::atomic<bool>> wanted = std::make_shared<std::atomic<bool>>(true);
    };
    struct Key {
        qint64 image = 0; // the picture's cache key
        QSize size;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.image, key.size.width(), key.size.height());
        }
    };

    void scaled(const Key& key, const QImage& image);

    QHash<Key, Job*> m_jobs;
    QHash<Token, Key> m_tokens;
    Token m_nextToken = 1;
    // Last member: gone first, waiting for the scales that run.
    QThreadPool m_workers;
};

} // namespace platform
