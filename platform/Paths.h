#pragma once

#include <QString>

namespace platform {

// The application's folders, made on first use: its data folder, the documents folder inside
// it and the caches folder. Under tests they live in the test's temporary home.
class Paths {
public:
    static QString dataDirectory();
    static QString documentsDirectory();
    static QString cachesDirectory();
    static QString temporaryDirectory();
    // The user's runtime folder, for local sockets (the system's temporary folder without one).
    static QString runtimeDirectory();

private:
    static QString ensure(const QString& path);
};

} // namespace platform
