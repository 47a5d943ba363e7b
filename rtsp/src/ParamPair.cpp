/*
 * Builds name and value pairs from C strings or std::string.
 */
#include "ParamPair.h"

namespace rtsp {

ParamPair::ParamPair(const char* name, const char* value, bool quoted)
{
    // A null name leaves the defaults, ignoring both value and quoting.
    if (!name) return;
    m_strName = name;
    if (value && *value) {
        m_strValue = value;
        m_bHasValue = true;
    }
    m_bQuoted = quoted;
}

ParamPair::ParamPair(const std::string& name, const std::string& value, bool quoted)
    : m_strName(name), m_strValue(value), m_bHasValue(!value.empty()), m_bQuoted(quoted)
{
}

}  // namespace rtsp
