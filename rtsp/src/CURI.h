#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ParamPair.h"

namespace rtsp {

// rtsp, sip, sips and tel URIs, and any other scheme in the general form.
// The encoders never write a password; only sip keeps its user part on the wire.
// Decoded escapes are escaped again, so no blank, control byte or line end is written.
class CURI {
public:
    struct GlobalNumber {
        std::string m_strNumber;
        std::vector<ParamPair> m_listParams;
    };
    struct LocalNumber {
        std::string m_strNumber;
        std::vector<ParamPair> m_listParams;
    };

    CURI() = default;
    virtual ~CURI() = default;
    CURI(const CURI&) = default;
    CURI& operator=(const CURI&) = default;

    virtual int Decode(const char* text, int length);
    virtual std::string Encode() const;
    virtual std::string EncodeRTSP() const;
    virtual void Clear();

    void AddParam(const char* name, const char* value, bool quoted);
    void AddHeader(const char* name, const char* value, bool quoted);

    std::string m_strScheme;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strHost;
    uint16_t m_nPort = 0;
    bool m_bIPv6 = false;
    std::string m_strPath;
    std::string m_strFragment;
    std::vector<ParamPair> m_listParams;
    std::vector<ParamPair> m_listHeaders;
    std::optional<GlobalNumber> m_globalNumber;
    std::optional<LocalNumber> m_localNumber;
    std::string m_strTrailing;

private:
    int DecodeAuthority(const char* text, int length, int pos);
    int DecodePath(const char* text, int length, int pos);
    int DecodeRest(const char* text, int length, int pos);
    int DecodeTel(const char* text, int length);
    bool IsSip() const;
    void AppendHostPort(std::string& out) const;
};

}  // namespace rtsp
