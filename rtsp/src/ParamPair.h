#pragma once

#include <string>

namespace rtsp {

// A name with an optional value; an empty value is stored as no value.
class ParamPair {
public:
    ParamPair() = default;
    ParamPair(const char* name, const char* value, bool quoted);
    ParamPair(const std::string& name, const std::string& value, bool quoted);

    bool HasValue() const { return m_bHasValue; }

    std::string m_strName;
    std::string m_strValue;
    bool m_bHasValue = false;
    bool m_bQuoted = false;
};

}  // namespace rtsp
