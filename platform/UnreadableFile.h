#pragma once

#include <QString>

namespace platform {

// A file the application stored that cannot be read back is set aside: renamed beside itself,
// never deleted, with a console line, so the application goes on without it and the file stays
// to be looked at.
class UnreadableFile {
public:
    // Renames the file to "<path>.unreadable" ("<path>.unreadable-2", … when taken); the new
    // path, or empty when it could not be moved.
    static QString setAside(const QString& path, const QString& problem);
};

} // namespace platform
