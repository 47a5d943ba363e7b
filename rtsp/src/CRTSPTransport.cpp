/*
 * Parses one transport specification, such as "RTP/AVP/TCP;unicast;interleaved=0-1", into fields
 * and builds the text again from them. Decode takes the protocol, the profile and an optional
 * lower transport, then hands each ';' parameter to Apply, which stores it by name. EncodeValue
 * works from the fields and not from the received text, so parameters come out in a fixed order
 * and names that Apply does not know are dropped.
 */
#include "CRTSPTransport.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace transport_detail {
// Splits "5000-5001" into 5000 and 5001. The search starts at index 1 so that a leading minus sign
// stays with the first number. Without a dash, second keeps the value the caller had in it.
void ReadPair(const std::string& value, int32_t& first, int32_t& second)
{
    size_t dash = value.find('-', 1);
    first = static_cast<int32_t>(ParseDecimal(value.substr(0, dash)));
    if (dash != std::string::npos) second = static_cast<int32_t>(ParseDecimal(value.substr(dash + 1)));
}

// A first number of zero or less drops the whole parameter, and a second one of zero or less
// leaves a single number: 5000 and 0 give ";port=5000".
void WritePair(std::string& out, const char* name, const CRTSPTransport::Pair& pair)
{
    if (pair.first <= 0) return;
    out += ';';
    out += name;
    out += std::to_string(pair.first);
    if (pair.second > 0) out += '-' + std::to_string(pair.second);
}

// The name passed in carries its own '='; an empty value writes nothing at all.
void WriteText(std::string& out, const char* name, const std::string& value)
{
    if (value.empty()) return;
    out += ';';
    out += name;
    out += value;
}
}  // namespace transport_detail

// Decode calls this first because Apply changes just the fields named in the text; otherwise
// parameters of an earlier header would remain.
void CRTSPTransport::Clear()
{
    CRTSPHeader::Clear();
    m_strProtocol.clear();
    m_strProfile.clear();
    m_strLowerTransport.clear();
    m_bUnicast = false;
    m_strDestination.clear();
    m_strSource.clear();
    m_nInterleavedFirst = -1;
    m_nInterleavedSecond = -1;
    m_bAppend = false;
    m_nTTL = 0;
    m_nLayers = 0;
    m_port = m_clientPort = m_serverPort = m_natPort = m_relayPort = Pair();
    m_strNat.clear();
    m_strRelay.clear();
    m_strSSRC.clear();
    m_strMode.clear();
}

// Null gives an empty destination, which EncodeValue leaves out.
void CRTSPTransport::SetDestination(const char* destination)
{
    m_strDestination = destination ? destination : "";
}

// Names match in any letter case, and an unknown one is ignored, so it does not fail the header.
// "unicast" and "multicast" set the same flag, so the later of the two wins.
void CRTSPTransport::Apply(const std::string& name, const std::string& value)
{
    if (EqualsNoCase(name, "unicast")) m_bUnicast = true;
    else if (EqualsNoCase(name, "multicast")) m_bUnicast = false;
    else if (EqualsNoCase(name, "destination")) m_strDestination = value;
    else if (EqualsNoCase(name, "source")) m_strSource = value;
    else if (EqualsNoCase(name, "interleaved")) transport_detail::ReadPair(value, m_nInterleavedFirst, m_nInterleavedSecond);
    else if (EqualsNoCase(name, "ttl")) m_nTTL = static_cast<int32_t>(ParseDecimal(value));
    else if (EqualsNoCase(name, "append")) m_bAppend = true;
    else if (EqualsNoCase(name, "layers")) m_nLayers = static_cast<int32_t>(ParseDecimal(value));
    else if (EqualsNoCase(name, "port")) transport_detail::ReadPair(value, m_port.first, m_port.second);
    else if (EqualsNoCase(name, "client_port")) transport_detail::ReadPair(value, m_clientPort.first, m_clientPort.second);
    else if (EqualsNoCase(name, "server_port")) transport_detail::ReadPair(value, m_serverPort.first, m_serverPort.second);
    else if (EqualsNoCase(name, "nat_port")) transport_detail::ReadPair(value, m_natPort.first, m_natPort.second);
    else if (EqualsNoCase(name, "relay_port")) transport_detail::ReadPair(value, m_relayPort.first, m_relayPort.second);
    else if (EqualsNoCase(name, "ssrc")) m_strSSRC = value;
    else if (EqualsNoCase(name, "mode")) {
        std::string mode = value;
        if (!mode.empty() && mode.front() == '"') mode.erase(0, 1);
        // Emptiness is checked again because a value of one quote mark is already empty after the
        // first removal. EncodeValue writes the mode without quotes.
        if (!mode.empty() && mode.back() == '"') mode.pop_back();
        m_strMode = mode;
    } else if (EqualsNoCase(name, "nat")) m_strNat = value;
    else if (EqualsNoCase(name, "relay")) m_strRelay = value;
}

int CRTSPTransport::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int end = FindStop(text, length, i, "\n\r /");
    if (end < 0) return kDecodeFailed;
    m_strProtocol.assign(text + i, static_cast<size_t>(end - i));
    i = end + SkipLWS(text + end, length - end);
    // The '/' may not be the last byte, which keeps the next index inside the text.
    if (i >= length - 1 || text[i] != '/') return kDecodeFailed;
    ++i;
    i += SkipLWS(text + i, length - i);
    // ',' and ';' also end the profile, since the lower transport after it is optional.
    end = FindStop(text, length, i, "\n\r ,/;");
    if (end < 0) return kDecodeFailed;
    m_strProfile.assign(text + i, static_cast<size_t>(end - i));
    i = end + SkipLWS(text + end, length - end);
    if (i < length && text[i] == '/') {
        ++i;
        i += SkipLWS(text + i, length - i);
        end = FindStop(text, length, i, "\n\r ,;");
        if (end < 0) return kDecodeFailed;
        m_strLowerTransport.assign(text + i, static_cast<size_t>(end - i));
        i = end + SkipLWS(text + end, length - end);
    }
    // The loop condition reads text[i] without a bounds test, so i must be below length here; the
    // check before Apply restores this on each pass.
    if (i >= length) return kDecodeFailed;
    while (text[i] == ';') {
        ++i;
        if (i >= length) return kDecodeFailed;
        i += SkipLWS(text + i, length - i);
        end = FindStop(text, length, i, "\n\r ,;=");
        if (end < 0) return kDecodeFailed;
        std::string name(text + i, static_cast<size_t>(end - i));
        i = end + SkipLWS(text + end, length - end);
        std::string value;
        if (i < length && text[i] == '=') {
            ++i;
            if (i >= length) return kDecodeFailed;
            i += SkipLWS(text + i, length - i);
            // Unlike the name, the value does not stop at '=', so "source=a=b" yields "a=b".
            end = FindStop(text, length, i, "\n\r ,;");
            if (end < 0) return kDecodeFailed;
            value.assign(text + i, static_cast<size_t>(end - i));
            i = end + SkipLWS(text + end, length - end);
        }
        if (i >= length) return kDecodeFailed;
        // A bare parameter such as "append" arrives here with an empty value.
        Apply(name, value);
    }
    // Here i is at the first byte that does not begin a parameter, for example a ',' before
    // another transport, and that byte is left to the caller.
    return i;
}

std::string CRTSPTransport::EncodeValue() const
{
    std::string out = m_strProtocol + "/" + m_strProfile;
    if (!m_strLowerTransport.empty()) out += "/" + m_strLowerTransport;
    // One of the two is written in each case, so a decoded "RTP/AVP" with no parameters is encoded
    // as "RTP/AVP;multicast".
    out += m_bUnicast ? ";unicast" : ";multicast";
    transport_detail::WriteText(out, "destination=", m_strDestination);
    transport_detail::WriteText(out, "source=", m_strSource);
    transport_detail::WriteText(out, "nat=", m_strNat);
    transport_detail::WriteText(out, "relay=", m_strRelay);
    // Channel 0 is a valid number, so absence is marked by -1, and WritePair, which drops a first
    // number of 0, would not do here.
    if (m_nInterleavedFirst != -1) {
        out += ";interleaved=" + std::to_string(m_nInterleavedFirst);
        if (m_nInterleavedSecond != -1) out += "-" + std::to_string(m_nInterleavedSecond);
    }
    if (m_bAppend) out += ";append";
    if (m_nTTL > 0) out += ";ttl=" + std::to_string(m_nTTL);
    if (m_nLayers > 0) out += ";layers=" + std::to_string(m_nLayers);
    transport_detail::WritePair(out, "port=", m_port);
    transport_detail::WritePair(out, "client_port=", m_clientPort);
    transport_detail::WritePair(out, "server_port=", m_serverPort);
    transport_detail::WritePair(out, "nat_port=", m_natPort);
    transport_detail::WritePair(out, "relay_port=", m_relayPort);
    transport_detail::WriteText(out, "ssrc=", m_strSSRC);
    transport_detail::WriteText(out, "mode=", m_strMode);
    return out;
}

}  // namespace rtsp
