#pragma once

#include <QLibrary>
#include <QStringList>
#include <optional>

namespace platform {

// A system library that the application opens on first use rather than having the loader map
// it (and what it needs) before main(): its functions are resolved into pointers by name. The
// library stays loaded for the rest of the run.
class RuntimeLibrary {
public:
    RuntimeLibrary(const QString& name, int version);

    // Points function at the library's function of that name (null when it is missing).
    template <typename Function>
    void resolve(Function& function, const char* symbol)
    {
        function = m_loaded ? reinterpret_cast<Function>(m_file.resolve(symbol)) : nullptr;
        if (m_loaded && !function)
            m_missing << QLatin1String(symbol);
    }

    // True when the library opened and every function was found; else logs, under the topic,
    // what failed.
    bool isComplete(const char* topic) const;

    // A table of the library's functions, filled by resolveAll(library, table); nothing when the
    // library is incomplete.
    template <typename Table, typename ResolveAll>
    static std::optional<Table> open(const QString& name, int version, const char* topic, ResolveAll resolveAll)
    {
        RuntimeLibrary library(name, version);
        Table table;
        resolveAll(library, table);
        if (!library.isComplete(topic))
            return std::nullopt;
        return table;
    }

private:
    QLibrary m_file;
    bool m_loaded;
    QStringList m_missing;
};

} // namespace platform
