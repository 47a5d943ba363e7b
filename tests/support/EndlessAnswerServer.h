#pragma once

#include <QByteArray>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

namespace testsupport {

// An HTTP server on loopback, on a thread of its own so that it keeps sending while the test's
// thread is held: each request gets an answer of the handler's choice, by default an endless
// chunked body of 1 MB chunks sent as fast as the socket takes them. It counts what it pushed
// per connection and can hold the calling thread until every answering connection is held up by
// its client (the server's send queue full and the client's receive window closed), i.e. until
// the client takes nothing more without reading.
class EndlessAnswerServer {
public:
    struct Answer {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
        QByteArray body;        // sent after the head
        bool endless = true;    // then 1 MB chunks (or the filler) for as long as the client reads
        QByteArray filler;      // sent over and over in place of the chunks, when not empty
        bool closeAfter = false; // close once the body is sent (not endless)
    };
    using Handler = std::function<Answer(const QByteArray& request)>;

    // Answers of the given type by the request's path: ".../endless..." endless; ".../stated..."
    // headers stating a length of 2 GiB and then nothing; ".../chunked..." the body as one chunk;
    // else the body without a stated length, closing after it.
    static Handler oversized(const QByteArray& contentType, const QByteArray& body);

    // holdAnswers: nothing is answered before go().
    explicit EndlessAnswerServer(Handler handler = {}, bool holdAnswers = false);
    ~EndlessAnswerServer();

    QUrl url(const QString& path = QStringLiteral("/")) const;
    int requestCount() const;
    int closedCount() const;
    // Bytes pushed so far, over all connections and on the connection that took most.
    qint64 pushed() const;
    qint64 mostPushedOnOneConnection() const;
    void go();
    // Holds the calling thread (its events wait) until each of the `connections` answering
    // connections is held up by its client or closed, or until more than `bytes` were pushed in
    // all; returns whether they were held up.
    bool holdUntilHeldUp(int connections, qint64 bytes);

    // Unread bytes the kernel may keep for one connection, on both ends (the maxima of
    // net.ipv4.tcp_rmem and tcp_wmem).
    static qint64 kernelBufferBytes();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace testsupport
