#pragma once

#include <functional>

#include "CHTTPHeader.h"

namespace rtsp {

// One WWW-Authenticate challenge; a header line may hold several, separated by ",".
class CHTTPWWWAuthenticate : public CHTTPHeader {
public:
    using ParamHandler = std::function<void(const std::string& name, const std::string& value, bool quoted)>;

    int Decode(const char* text, int length) override;
    std::string Encode() const override { return "WWW-Authenticate: " + EncodeValue(); }
    std::string EncodeValue() const override;
    void Clear() override;

    // name=value pairs separated by ',' (empty items passed over); values are quoted
    // strings, whose quoted pairs are taken as the byte they escape, or tokens.
    // Returns the offset after the last pair, or of the ',' before the next
    // challenge of a list, or -1.
    static int DecodeAuthParams(const char* text, int length, bool requireQuotes, const ParamHandler& handler);
    // Writes name="value" for every non-empty value, joined by ','.
    static void AppendQuoted(std::string& out, const char* name, const std::string& value);
    // A quoted string with '"' and '\\' escaped.
    static std::string Quote(const std::string& value);

    // The challenge fields both challenge headers share, in encoding order.
    struct Fields {
        std::string* realm;
        std::string* domain;
        std::string* qop;
        std::string* nonce;
        std::string* algorithm;
        std::string* opaque;
        std::string* stale;
    };
    // Stores a value under its exact name; false for any other name.
    static bool SetField(const Fields& fields, const std::string& name, const std::string& value);
    // The scheme (Digest when empty), a blank and the non-empty fields.
    static std::string EncodeFields(const Fields& fields, const std::string& scheme = std::string());

    std::string m_strScheme;
    std::string m_strRealm;
    std::string m_strDomain;
    std::string m_strNonce;
    std::string m_strOpaque;
    std::string m_strStale;
    std::string m_strAlgorithm;
    std::string m_strQop;

private:
    Fields MyFields() const;
};

}  // namespace rtsp
