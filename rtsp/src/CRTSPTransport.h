/*
 * Holds one parsed transport specification as plain public fields, which callers read and set
 * directly. Decode, EncodeValue and Clear override the CRTSPHeader interface, while HeaderName
 * supplies the name. Numbers start from the defaults given here, so they are defined before a
 * Decode.
 */
#pragma once

#include <cstdint>

#include "CRTSPHeader.h"

namespace rtsp {

// One transport specification of a Transport header.
class CRTSPTransport : public CRTSPHeader {
public:
    struct Pair {
        int32_t first = 0;
        int32_t second = 0;
    };

    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    void SetDestination(const char* destination);

    std::string m_strProtocol;
    std::string m_strProfile;
    std::string m_strLowerTransport;
    bool m_bUnicast = false;
    std::string m_strDestination;
    std::string m_strSource;
    // Channel 0 is a valid interleaved channel, so the unset state is -1.
    int32_t m_nInterleavedFirst = -1;
    int32_t m_nInterleavedSecond = -1;
    bool m_bAppend = false;
    int32_t m_nTTL = 0;
    int32_t m_nLayers = 0;
    Pair m_port;
    Pair m_clientPort;
    Pair m_serverPort;
    Pair m_natPort;
    Pair m_relayPort;
    std::string m_strNat;
    std::string m_strRelay;
    std::string m_strSSRC;
    std::string m_strMode;

protected:
    std::string HeaderName() const override { return "Transport"; }

private:
    void Apply(const std::string& name, const std::string& value);
};

}  // namespace rtsp
