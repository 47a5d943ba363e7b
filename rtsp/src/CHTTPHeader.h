#pragma once

#include <string>
#include <vector>

#include "ParamPair.h"

namespace rtsp {

// Root of the header family: decodes a value from message text, encodes a line.
class CHTTPHeader {
public:
    CHTTPHeader() = default;
    virtual ~CHTTPHeader() = default;
    CHTTPHeader(const CHTTPHeader&) = default;
    CHTTPHeader& operator=(const CHTTPHeader&) = default;

    // Reads the value at the start of text; returns where it ends, or -1.
    virtual int Decode(const char* text, int length);
    // The whole header line without its line end.
    virtual std::string Encode() const;
    virtual std::string EncodeValue() const;
    virtual void Clear();

    void AddParam(const char* name, const char* value, bool quoted);
    bool SetParam(const char* name, const char* value);
    const char* GetParam(const char* name) const;
    bool HasParam(const char* name) const;
    std::string EncodeParams() const;

    // ";name=value" parameters, values as tokens or quoted strings.
    int DecodeParams(const char* text, int length);
    // A quoted string at text[0]; returns bytes used including both quotes, or -1.
    static int DecodeQuotedString(const char* text, int length, std::string& value);
    // "q=" and a number, added as the parameter "q".
    int DecodeQ(const char* text, int length);

    std::vector<ParamPair> m_listParams;
    std::string m_strName;
    std::string m_strValue;

protected:
    // The name Encode writes before ": ".
    virtual std::string HeaderName() const { return m_strName; }
};

}  // namespace rtsp
