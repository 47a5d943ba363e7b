/*
 * Parses the SDP text of a session into a CSDPContent and writes it back as text. Decode walks the
 * lines, with LineValue cutting out the values: session lines fill the object itself, and an m=
 * line starts an inner loop that fills one MediaDescription up to the next m= or the end.
 * Attributes are split at the first colon and routed by name to the session or media handler,
 * which keeps unknown names as plain pairs. A handler that returns false ends Decode with
 * kDecodeFailed, and what was stored before stays in the object. Encode writes in its own fixed
 * order, not the received one.
 */
#include "CSDPContent.h"

#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace sdp_detail {
using Fields = std::vector<std::string>;

// Splits at single spaces into at most maxFields fields; the last takes the rest.
Fields Split(const std::string& value, size_t maxFields)
{
    Fields fields;
    size_t start = 0;
    // Two spaces in a row give an empty field between them, and an empty value gives one empty
    // field, so the result has at least one element and f[0] can be read. With maxFields 3, "IN
    // IP4 host x" becomes "IN", "IP4" and "host x". SIZE_MAX serves as "no limit".
    while (fields.size() + 1 < maxFields) {
        size_t space = value.find(' ', start);
        if (space == std::string::npos) break;
        fields.push_back(value.substr(start, space - start));
        start = space + 1;
    }
    fields.push_back(value.substr(start));
    return fields;
}

// Empty text does not count as a number, which is how the candidate parsers refuse a missing
// component id or port before they convert it.
bool AllDigits(const std::string& s)
{
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

uint32_t U32(const std::string& s) { return static_cast<uint32_t>(ParseDecimal(s)); }
int32_t I32(const std::string& s) { return static_cast<int32_t>(ParseDecimal(s)); }

// A port of at most 65535; a larger one is refused, never wrapped.
bool Port(const std::string& s, uint16_t& port)
{
    // Leading spaces are passed over and reading stops at the first non-digit, so text without
    // digits gives port 0 and true. A caller that insists on a digit has to test AllDigits first.
    uint64_t v = 0;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + static_cast<uint64_t>(s[i] - '0');
        // Testing after each digit keeps v far from overflow however long the text is: "70000" is
        // refused at its fifth digit. The output port is left untouched in that case.
        if (v > 65535) return false;
    }
    port = static_cast<uint16_t>(v);
    return true;
}

// The third field takes the rest of the value, so a multicast suffix stays inside the address: "IN
// IP4 host/127" stores "host/127" as the address and sets no m_nTTL. With fewer than three fields
// c is not changed.
bool ParseConnection(const std::string& value, CSDPContent::Connection& c)
{
    Fields f = Split(value, 3);
    if (f.size() < 3) return false;
    c = CSDPContent::Connection();
    c.m_strNetType = f[0];
    c.m_strAddrType = f[1];
    c.m_strAddress = f[2];
    return true;
}

// The types AS, RS and RR go to their own outputs, where a repeated line overwrites the earlier
// number; other types are appended to the list in order. "AS:128" sets as to 128, while
// "TIAS:64000" becomes a list entry. A value without a colon is refused.
bool ParseBandwidth(const std::string& value, std::vector<CSDPContent::Bandwidth>& list, uint32_t& as,
                    uint32_t& rs, uint32_t& rr)
{
    size_t colon = value.find(':');
    if (colon == std::string::npos) return false;
    std::string type = value.substr(0, colon);
    std::string number = value.substr(colon + 1);
    if (type == "AS") as = U32(number);
    else if (type == "RS") rs = U32(number);
    else if (type == "RR") rr = U32(number);
    else list.push_back({type, I32(number)});
    return true;
}

// Network type, address type and address after the port of rtcp and source values.
bool ParseAddressTail(const std::string& rest, std::string& net, std::string& addrType, std::string& address)
{
    // A missing tail is valid and leaves the three outputs as the caller set them. One or two
    // fields are refused, so the parts are filled together or not at all.
    if (rest.empty()) return true;
    Fields f = Split(rest, 3);
    if (f.size() < 3) return false;
    net = f[0];
    addrType = f[1];
    address = f[2];
    return true;
}

size_t SkipSpaces(const std::string& s, size_t i)
{
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

// "5001 IN IP4 host" gives port 5001 and the three address parts; "5001" alone gives the port and
// leaves the address parts at their defaults.
bool ParseRTCP(const std::string& value, CSDPContent::RTCP& rtcp)
{
    size_t end = value.find_first_of(" \t\r\n");
    if (end == std::string::npos) end = value.size();
    rtcp = CSDPContent::RTCP();
    if (!Port(value.substr(0, end), rtcp.m_nPort)) return false;
    return ParseAddressTail(value.substr(SkipSpaces(value, end)), rtcp.m_strNetType, rtcp.m_strAddrType,
                            rtcp.m_strAddress);
}

bool ParseSource(const std::string& value, CSDPContent::Source& source)
{
    source = CSDPContent::Source();
    // In "5000-5001 IN IP4 host" the first port ends at offset 4, the second is read from 5 to 9,
    // and the tail starts at 10. Spaces before the '-' are accepted. Without a '-', the second
    // port keeps its default and the rest is read as the address tail.
    size_t end = value.find_first_of("- ");
    if (end == std::string::npos) end = value.size();
    if (!Port(value.substr(0, end), source.m_nFirstPort)) return false;
    size_t i = SkipSpaces(value, end);
    if (i < value.size() && value[i] == '-') {
        size_t start = ++i;
        while (i < value.size() && IsDigit(static_cast<unsigned char>(value[i]))) ++i;
        if (!Port(value.substr(start, i - start), source.m_nSecondPort)) return false;
        i = SkipSpaces(value, i);
    }
    return ParseAddressTail(value.substr(i), source.m_strNetType, source.m_strAddrType, source.m_strAddress);
}

// "96 H264/90000" gives payload type "96", name "H264" and clock rate 90000; in "97 L16/44100/2"
// the part after the second slash, "2", becomes the encoding parameters. The map is filled only
// after the checks have passed, so a refused value leaves it at its defaults.
bool ParseRtpmap(const std::string& value, CSDPContent::rtpmap& map)
{
    map = CSDPContent::rtpmap();
    size_t space = value.find(' ');
    if (space == std::string::npos || space >= 32) return false;
    size_t slash = value.find('/', space + 1);
    // The name may have at most 15 characters, while payload type, rate and parameters may each
    // have at most 31. The subtraction cannot wrap, because the search for the slash began at
    // space + 1.
    if (slash == std::string::npos || slash - space - 1 > 15) return false;
    size_t second = value.find('/', slash + 1);
    std::string rate = value.substr(slash + 1, second == std::string::npos ? std::string::npos : second - slash - 1);
    if (rate.size() >= 32) return false;
    std::string params = second == std::string::npos ? std::string() : value.substr(second + 1);
    if (params.size() >= 32) return false;
    map.m_strPayloadType = value.substr(0, space);
    map.m_strEncodingName = value.substr(space + 1, slash - space - 1);
    map.m_nClockRate = I32(rate);
    map.m_strEncodingParams = params;
    return true;
}

// Eight fields are required in fixed order, as in "1 1 UDP 2130706431 host 5000 typ host", and
// name and value pairs may follow. A port that is refused late leaves c partly filled, so the
// caller must discard it on false.
bool ParseCandidate(const std::string& value, CSDPContent::Candidate& c)
{
    c = CSDPContent::Candidate();
    Fields f = Split(value, SIZE_MAX);
    if (f.size() < 8) return false;
    for (unsigned char ch : f[0])
        if (!IsAlpha(ch) && !IsDigit(ch) && ch != '+' && ch != '/') return false;
    // The loop above lets an empty foundation through, so it is tested here. Doubled spaces among
    // the first eight fields show up as empty fields and are refused by the same tests.
    if (f[0].empty() || !AllDigits(f[1]) || f[2].empty() || !AllDigits(f[3]) || f[4].empty() || !AllDigits(f[5])
        || f[6] != "typ" || f[7].empty())
        return false;
    c.m_strFoundation = f[0];
    c.m_nComponentId = U32(f[1]);
    c.m_strTransport = f[2];
    c.m_nPriority = U32(f[3]);
    c.m_strAddress = f[4];
    if (!Port(f[5], c.m_nPort)) return false;
    c.m_strType = f[7];
    // The condition amounts to i < f.size(), so a last name without a value is still taken, with
    // an empty value. A trailing space produces an empty name, which ends the loop.
    for (size_t i = 8; i + 1 < f.size() + 1; i += 2) {
        if (f[i].empty()) break;
        std::string v = i + 1 < f.size() ? f[i + 1] : std::string();
        if (f[i] == "raddr") c.m_strRelAddress = v;
        else if (f[i] == "rport") {
            // A related port above 65535 refuses the whole candidate, not just this pair.
            if (!Port(v, c.m_nRelPort)) return false;
        } else c.m_listExtensions.push_back({f[i], v});
    }
    return true;
}

// Reads triples of component id, address and port: "1 hostA 5000 2 hostB 5002" gives two entries.
// An unfinished triple at the end is ignored once one has been read, but an id or port that is not
// a number refuses the list. Since rc may then hold earlier entries, callers reset it on false.
bool ParseRemoteCandidates(const std::string& value, CSDPContent::RemoteCandidates& rc)
{
    rc.Clear();
    // One leading space is tolerated; a second would be read as an empty component id and refused.
    size_t i = value.empty() || value[0] != ' ' ? 0 : 1;
    for (;;) {
        size_t s1 = value.find(' ', i);
        if (s1 == std::string::npos) break;
        size_t s2 = value.find(' ', s1 + 1);
        if (s2 == std::string::npos) break;
        std::string comp = value.substr(i, s1 - i);
        // The port ends at its last digit, not at the next space, so any other character after it
        // ends the list.
        size_t pe = s2 + 1;
        while (pe < value.size() && IsDigit(static_cast<unsigned char>(value[pe]))) ++pe;
        std::string port = value.substr(s2 + 1, pe - s2 - 1);
        if (!AllDigits(comp) || !AllDigits(port)) return false;
        CSDPContent::RemoteCandidates::RemoteCandidate c;
        c.m_nComponentId = U32(comp);
        c.m_strAddress = value.substr(s1 + 1, s2 - s1 - 1);
        if (!Port(port, c.m_nPort)) return false;
        rc.m_listCandidates.push_back(c);
        if (pe >= value.size() || value[pe] != ' ') break;
        i = pe + 1;
    }
    return !rc.m_listCandidates.empty();
}

// In "96 640-480" the space is at 2 and the dash at 6, which gives payload type 96, width 640 and
// height 480. Without a space the search for the dash starts at the end of the text, finds none,
// and the value is refused.
bool ParseFrameSize(const std::string& value, CSDPContent::FrameSize& fs)
{
    size_t space = value.find(' ');
    std::string pt = value.substr(0, space);
    size_t i = space == std::string::npos ? value.size() : SkipSpaces(value, space);
    size_t dash = value.find('-', i);
    if (dash == std::string::npos) return false;
    fs.m_nPayloadType = I32(pt);
    fs.m_nWidth = I32(value.substr(i, dash - i));
    while (dash < value.size() && value[dash] == '-') ++dash;
    fs.m_nHeight = I32(value.substr(dash));
    return true;
}

// Only the first colon divides, and later ones stay in the value: "floorid:1 m-stream:10" gives
// "floorid" and "1 m-stream:10". A flag such as "rtcp-mux" gets an empty value.
void SplitAttribute(const std::string& line, std::string& name, std::string& value)
{
    size_t colon = line.find(':');
    name = line.substr(0, colon);
    value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
}

void AppendLine(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

void EncodeConnection(std::string& out, const CSDPContent::Connection& c)
{
    std::string line = "c=" + c.m_strNetType + " " + c.m_strAddrType + " " + c.m_strAddress;
    // In SDP the address count can only come after a TTL, as in "host/127/3", so a count without a
    // TTL is not written.
    if (c.m_nTTL > 0) {
        line += "/" + std::to_string(c.m_nTTL);
        if (c.m_nNumAddresses > 0) line += "/" + std::to_string(c.m_nNumAddresses);
    }
    AppendLine(out, line);
}

// kNoBandwidth marks a modifier that was not given, and no line is written for it. The order here
// is as, rr, rs, whereas ParseBandwidth takes as, rs, rr; all are uint32_t, so the compiler would
// not notice a swap.
void EncodeModifiers(std::string& out, uint32_t as, uint32_t rr, uint32_t rs)
{
    if (as != CSDPContent::kNoBandwidth) AppendLine(out, "b=AS:" + std::to_string(as));
    if (rr != CSDPContent::kNoBandwidth) AppendLine(out, "b=RR:" + std::to_string(rr));
    if (rs != CSDPContent::kNoBandwidth) AppendLine(out, "b=RS:" + std::to_string(rs));
}

void EncodeAttributes(std::string& out, const std::vector<CSDPContent::Attribute>& list)
{
    // Without a value the colon is left out too, so a flag attribute is written back as the bare
    // name that SplitAttribute read.
    for (const auto& a : list) AppendLine(out, "a=" + a.m_strName + (a.m_strValue.empty() ? "" : ":" + a.m_strValue));
}

// The leading space lets callers append the result straight after a port. An empty network type
// drops the whole tail, matching ParseAddressTail, which accepts a missing one.
std::string AddressTail(const std::string& net, const std::string& type, const std::string& address)
{
    return net.empty() ? std::string() : " " + net + " " + type + " " + address;
}

// Reads a line's value after "=": up to CR, LF or NUL. Returns the offset after the
// line end (CR LF, or LF alone as many servers write it), or -1 when the text ends
// first (unless allowEnd).
int LineValue(const char* text, int length, int pos, bool allowEnd, std::string& value)
{
    int end = pos;
    while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
    // Decode sets allowEnd for the v= line alone, so "v=0" is complete by itself, while another
    // line cut off before its end fails.
    if (end >= length && !allowEnd) return kDecodeFailed;
    value.assign(text + pos, static_cast<size_t>(end - pos));
    // CR and LF are each optional: for "v=0\r\n" with pos 2, end stops at 3 and 5 is returned. A
    // NUL ends the value but is not consumed, so the returned offset then points at it.
    if (end < length && text[end] == '\r') ++end;
    if (end < length && text[end] == '\n') ++end;
    return end;
}
}  // namespace sdp_detail

// Like the other nested types that build a whole a= line, this returns it without CR LF;
// CSDPContent::Encode adds that through AppendLine.
std::string CSDPContent::rtpmap::Encode() const
{
    std::string out = "a=rtpmap:" + m_strPayloadType + " " + m_strEncodingName + "/" + std::to_string(m_nClockRate);
    if (!m_strEncodingParams.empty()) out += "/" + m_strEncodingParams;
    return out;
}

std::string CSDPContent::fmtp::Encode() const { return "a=fmtp:" + m_strFormat + " " + m_strParams; }

std::string CSDPContent::RTCP::Encode() const
{
    return "a=rtcp:" + std::to_string(m_nPort) + sdp_detail::AddressTail(m_strNetType, m_strAddrType, m_strAddress);
}

std::string CSDPContent::Source::Encode() const
{
    return "a=source:" + std::to_string(m_nFirstPort) + "-" + std::to_string(m_nSecondPort)
           + sdp_detail::AddressTail(m_strNetType, m_strAddrType, m_strAddress);
}

std::string CSDPContent::Candidate::Encode() const
{
    std::string out = "a=candidate:" + m_strFoundation + " " + std::to_string(m_nComponentId) + " " + m_strTransport
                      + " " + std::to_string(m_nPriority) + " " + m_strAddress + " " + std::to_string(m_nPort) + " typ "
                      + m_strType;
    if (!m_strRelAddress.empty()) out += " raddr " + m_strRelAddress;
    // A related port of 0 counts as absent. The address and the port are tested separately, so
    // either can be written without the other.
    if (m_nRelPort) out += " rport " + std::to_string(m_nRelPort);
    for (const auto& e : m_listExtensions) out += " " + e.m_strName + " " + e.m_strValue;
    return out;
}

// Gives only the bare triple, because the list's Encode writes the attribute name once and joins
// the entries with single spaces.
std::string CSDPContent::RemoteCandidates::RemoteCandidate::Encode() const
{
    return std::to_string(m_nComponentId) + " " + m_strAddress + " " + std::to_string(m_nPort);
}

std::string CSDPContent::RemoteCandidates::Encode() const
{
    std::string out = "a=remote-candidates:";
    for (size_t i = 0; i < m_listCandidates.size(); ++i) {
        if (i) out += ' ';
        out += m_listCandidates[i].Encode();
    }
    return out;
}

void CSDPContent::MediaDescription::Clear()
{
    // The information text outlives a Clear. It is moved aside first because assigning a fresh
    // MediaDescription resets every member.
    std::string information = std::move(m_strInformation);
    *this = MediaDescription();
    m_strInformation = std::move(information);
}

// Returns the parameters of the first entry with this format, or null if there is none or format
// is null. The pointer refers to a string inside m_listFmtps, so it is valid only until that list
// or entry changes.
const char* CSDPContent::MediaDescription::Getfmtp(const char* format) const
{
    if (!format) return nullptr;
    for (const fmtp& f : m_listFmtps)
        if (f.m_strFormat == format) return f.m_strParams.c_str();
    return nullptr;
}

void CSDPContent::Clear()
{
    m_origin.reset();
    m_connection.reset();
    m_range.reset();
    m_time.reset();
    m_key.reset();
    m_remoteCandidates.reset();
    m_listBandwidths.clear();
    m_strControl.clear();
    m_listRepeatTimes.clear();
    m_listMedia.clear();
    m_listAttributes.clear();
    m_strIceUfrag.clear();
    m_strIcePwd.clear();
    m_listIceOptions.clear();
    m_bIceLite = false;
}

bool CSDPContent::DecodeSessionAttribute(const std::string& name, const std::string& value)
{
    // The session direction is turned round to the receiver's point of view, while
    // DecodeMediaAttribute keeps the word as received. Encode turns it back, so the two places
    // must change together.
    if (name == "recvonly") m_strDirection = "sendonly";
    else if (name == "sendonly") m_strDirection = "recvonly";
    else if (name == "inactive" || name == "sendrecv") m_strDirection = name;
    else if (name == "control") m_strControl = value;
    else if (name == "range") {
        m_range.emplace();
        // A range that cannot be read is dropped and decoding goes on. The optional is filled
        // first because Decode needs an object to work on.
        if (m_range->Decode(value.data(), static_cast<int>(value.size())) <= 0) m_range.reset();
    } else if (name == "ice-lite") m_bIceLite = true;
    else if (name == "ice-ufrag") m_strIceUfrag = value;
    else if (name == "ice-pwd") m_strIcePwd = value;
    else if (name == "ice-options") {
        size_t start = 0;
        // Words are appended to those of earlier ice-options lines, and runs of spaces add no
        // empty ones. After the last word start becomes size + 1, which ends the loop; an empty
        // value adds nothing.
        while (start <= value.size()) {
            size_t space = value.find(' ', start);
            if (space == std::string::npos) space = value.size();
            if (space > start) m_listIceOptions.push_back(value.substr(start, space - start));
            start = space + 1;
        }
    } else if (name == "remote-candidates") {
        m_remoteCandidates.emplace();
        // The list is parsed in place and may hold some entries when it is refused, so it is reset
        // before the failure is passed on.
        if (!sdp_detail::ParseRemoteCandidates(value, *m_remoteCandidates)) {
            m_remoteCandidates.reset();
            return false;
        }
    } else m_listAttributes.push_back({name, value});
    return true;
}

// Returning false makes the whole Decode fail, which happens for a refused rtcp, candidate,
// remote-candidates, source, framerate or framesize. An unreadable rtpmap, range or floorid is
// only left out. For attributes held in a single member, a later line replaces an earlier one.
bool CSDPContent::DecodeMediaAttribute(MediaDescription& m, const std::string& name, const std::string& value)
{
    if (name == "rtpmap") {
        rtpmap map;
        if (sdp_detail::ParseRtpmap(value, map)) m.m_listRtpmaps.push_back(map);
    } else if (name == "fmtp") {
        // Only the format is split off, and the parameters stay one string: "96 a=1;b=2" gives
        // format "96" and parameters "a=1;b=2". Without a space the parameters are empty.
        size_t end = value.find_first_of(" \r\n");
        fmtp f;
        f.m_strFormat = value.substr(0, end);
        f.m_strParams = end == std::string::npos ? std::string() : value.substr(end + 1);
        m.m_listFmtps.push_back(f);
    } else if (name == "rtcp") {
        RTCP rtcp;
        if (!sdp_detail::ParseRTCP(value, rtcp)) return false;
        m.m_rtcp = rtcp;
    } else if (name == "candidate") {
        Candidate c;
        if (!sdp_detail::ParseCandidate(value, c)) return false;
        m.m_listCandidates.push_back(c);
    } else if (name == "remote-candidates") {
        m.m_remoteCandidates.emplace();
        if (!sdp_detail::ParseRemoteCandidates(value, *m.m_remoteCandidates)) {
            m.m_remoteCandidates.reset();
            return false;
        }
    } else if (name == "range") {
        m.m_range.emplace();
        if (m.m_range->Decode(value.data(), static_cast<int>(value.size())) <= 0) m.m_range.reset();
    } else if (name == "ice-ufrag") m.m_strIceUfrag = value;
    else if (name == "ice-pwd") m.m_strIcePwd = value;
    else if (name == "source") {
        Source s;
        if (!sdp_detail::ParseSource(value, s)) return false;
        m.m_source = s;
    } else if (name == "framerate") {
        if (value.empty()) return false;
        // The parts on either side of the dot are kept as two integers: "29.97" becomes (29, 97)
        // and "25" becomes (25, 0).
        size_t dot = value.find('.');
        int32_t whole = sdp_detail::I32(value.substr(0, dot));
        int32_t part = dot == std::string::npos ? 0 : sdp_detail::I32(value.substr(dot + 1));
        m.m_frameRate = std::make_pair(whole, part);
    } else if (name == "framesize") {
        FrameSize fs;
        if (!sdp_detail::ParseFrameSize(value, fs)) return false;
        m.m_listFrameSizes.push_back(fs);
    } else if (name == "control") m.m_strControl = value;
    else if (name == "ssrc") m.m_nSSRC = sdp_detail::U32(value);
    else if (name == "label") m.m_strLabel = value;
    else if (name == "recvonly" || name == "sendonly" || name == "inactive" || name == "sendrecv") m.m_strDirection = name;
    else if (name == "setup") m.m_strSetup = value;
    else if (name == "connection") m.m_strConnection = value;
    else if (name == "floorctrl") m.m_strFloorCtrl = value;
    else if (name == "confid") m.m_strConfId = value;
    else if (name == "userid") m.m_strUserId = value;
    else if (name == "ice-mismatch") m.m_bIceMismatch = true;
    else if (name == "floorid") {
        size_t space = value.find(' ');
        FloorID id;
        id.m_strFloorId = value.substr(0, space);
        if (space != std::string::npos) {
            // For "1 m-stream:10" the space is at 1 and the colon at 10, so the eight characters
            // between them are compared with "m-stream" and "10" is stored. When no CR or LF
            // follows, the length computed from npos is huge and substr cuts it to the end of the
            // string.
            size_t colon = value.find(':', space + 1);
            if (colon != std::string::npos && value.compare(space + 1, colon - space - 1, "m-stream") == 0)
                id.m_strMStream = value.substr(colon + 1, value.find_first_of("\r\n", colon + 1) - colon - 1);
        }
        // An entry is kept only when it has both an id and a stream; otherwise it is dropped
        // without failing the decode.
        if (!id.m_strFloorId.empty() && !id.m_strMStream.empty()) m.m_listFloorIds.push_back(id);
    } else if (name == "rtcp-mux") m.m_bRtcpMux = true;
    else m.m_listAttributes.push_back({name, value});
    return true;
}

int CSDPContent::Decode(const char* text, int length)
{
    // Null text returns 0 and leaves the object as it was, whereas an empty text clears first and
    // then fails.
    if (!text) return 0;
    Clear();
    if (length <= 0) return kDecodeFailed;
    int pos = 0;
    while (pos < length) {
        char letter = text[pos];
        // strchr also finds the terminating NUL of its list, so a NUL in the text has to be ruled
        // out separately.
        if (!strchr("vosiuepcbtrzkam", letter) || letter == '\0') {
            // Not a line of ours (a blank line, for instance): pass over it.
            while (pos < length && text[pos] != '\n') ++pos;
            // Steps over the newline. After a last line without one, pos ends up at length + 1,
            // which still ends the loop.
            ++pos;
            continue;
        }
        int eq = pos + 1;
        while (eq < length && text[eq] != '=') ++eq;
        if (eq >= length) return kDecodeFailed;
        std::string value;
        int next = sdp_detail::LineValue(text, length, eq + 1, letter == 'v', value);
        if (next < 0) return kDecodeFailed;

        switch (letter) {
        case 'v': m_nVersion = sdp_detail::U32(value); break;
        case 'o': {
            // All six fields are needed: "- 123 1 IN IP4 host" gives user name "-", session id 123
            // and version 1. A bad o= line also removes the origin of an earlier one.
            sdp_detail::Fields f = sdp_detail::Split(value, 6);
            if (f.size() < 6) {
                m_origin.reset();
                return kDecodeFailed;
            }
            m_origin = Origin{f[0], sdp_detail::U32(f[1]), sdp_detail::U32(f[2]), f[3], f[4], f[5]};
            break;
        }
        case 's': m_strSessionName = value; break;
        case 'i': m_strInformation = value; break;
        case 'u': m_strURI = value; break;
        case 'e': m_strEmail = value; break;
        case 'p': m_strPhone = value; break;
        case 'c': {
            Connection c;
            if (!sdp_detail::ParseConnection(value, c)) {
                m_connection.reset();
                return kDecodeFailed;
            }
            m_connection = c;
            break;
        }
        case 'b':
            if (!sdp_detail::ParseBandwidth(value, m_listBandwidths, m_nAS, m_nRS, m_nRR)) return kDecodeFailed;
            break;
        case 't': {
            // Both times are kept as text. Whatever follows a second space is cut off, and a start
            // time alone leaves the stop time empty.
            size_t space = value.find(' ');
            std::string start = value.substr(0, space);
            std::string stop = space == std::string::npos ? std::string() : value.substr(space + 1);
            m_time = Time{start, stop.substr(0, stop.find(' '))};
            break;
        }
        case 'r': {
            // "604800 3600 0 90000" gives interval 604800, duration 3600 and the offsets 0 and
            // 90000. The offsets may be missing, the first two may not.
            sdp_detail::Fields f = sdp_detail::Split(value, SIZE_MAX);
            if (f.size() < 2) return kDecodeFailed;
            m_listRepeatTimes.push_back({f[0], f[1], sdp_detail::Fields(f.begin() + 2, f.end())});
            break;
        }
        case 'z': {
            sdp_detail::Fields f = sdp_detail::Split(value, SIZE_MAX);
            // Times and offsets alternate, so "100 -1h 200 0" gives two pairs. A last time without
            // an offset gets an empty one.
            for (size_t i = 0; i < f.size(); i += 2) m_listZones.push_back({f[i], i + 1 < f.size() ? f[i + 1] : ""});
            break;
        }
        case 'k': {
            // A method without a colon, such as "prompt", leaves the key empty, and Encode then
            // leaves out the colon as well.
            size_t colon = value.find(':');
            m_key = EncryptionKey{value.substr(0, colon), colon == std::string::npos ? "" : value.substr(colon + 1)};
            break;
        }
        case 'a': {
            std::string name, attr;
            sdp_detail::SplitAttribute(value, name, attr);
            if (!DecodeSessionAttribute(name, attr)) return kDecodeFailed;
            break;
        }
        case 'm': {
            MediaDescription media;
            // "audio 49170/2 RTP/AVP 0 8" gives port 49170, port count 2, protocol "RTP/AVP" and
            // formats "0" and "8". Media, port and protocol are required, but the format list may
            // be empty.
            sdp_detail::Fields f = sdp_detail::Split(value, SIZE_MAX);
            if (f.size() < 3) return kDecodeFailed;
            media.m_media.m_strMedia = f[0];
            size_t slash = f[1].find('/');
            media.m_media.m_nPort = sdp_detail::I32(f[1].substr(0, slash));
            if (slash != std::string::npos) media.m_media.m_nNumPorts = sdp_detail::I32(f[1].substr(slash + 1));
            media.m_media.m_strProtocol = f[2];
            // Doubled or trailing spaces produce empty fields, which must not become formats.
            for (size_t i = 3; i < f.size(); ++i)
                if (!f[i].empty()) media.m_media.m_listFormats.push_back(f[i]);
            pos = next;
            // This loop reads the lines of one media section and moves pos itself, reusing eq,
            // next and value from the outer loop. A failure inside it discards the section, since
            // media is added to m_listMedia only after the loop.
            for (;;) {
                while (pos < length && strchr(" \t\r\n", text[pos]) && text[pos]) ++pos;
                if (pos >= length || text[pos] == 'm') break;
                char l = text[pos];
                // Stricter than the session level, which passes over unknown lines: within a media
                // section another letter fails the decode, so an s= line after an m= line is
                // refused. The whitespace skip above takes care of blank lines.
                if (!strchr("abcik", l) || l == '\0') return kDecodeFailed;
                eq = pos + 1;
                while (eq < length && text[eq] != '=') ++eq;
                if (eq >= length) return kDecodeFailed;
                next = sdp_detail::LineValue(text, length, eq + 1, false, value);
                if (next < 0) return kDecodeFailed;
                if (l == 'i') media.m_strInformation = value;
                else if (l == 'c') {
                    Connection c;
                    if (!sdp_detail::ParseConnection(value, c)) return kDecodeFailed;
                    media.m_connection = c;
                } else if (l == 'b') {
                    if (!sdp_detail::ParseBandwidth(value, media.m_listBandwidths, media.m_nAS, media.m_nRS, media.m_nRR)) return kDecodeFailed;
                } else if (l == 'a') {
                    std::string name, attr;
                    sdp_detail::SplitAttribute(value, name, attr);
                    if (!DecodeMediaAttribute(media, name, attr)) return kDecodeFailed;
                }
                pos = next;
            }
            m_listMedia.push_back(std::move(media));
            // The shared step after the switch copies next into pos, so next has to carry the
            // position this loop reached: the following m= line or the end of the text.
            next = pos;
            break;
        }
        }
        pos = next;
    }
    // The whole text counts as consumed. pos is not returned because it can be one past length
    // after a skipped last line.
    return length;
}

std::string CSDPContent::Encode() const
{
    std::string out;
    sdp_detail::AppendLine(out, "v=" + std::to_string(m_nVersion));
    // SDP writes "-" where there is no user name, so an empty one is replaced here.
    if (m_origin)
        sdp_detail::AppendLine(out, "o=" + (m_origin->m_strUserName.empty() ? std::string("-") : m_origin->m_strUserName) + " "
                            + std::to_string(m_origin->m_nSessionId) + " " + std::to_string(m_origin->m_nSessionVersion)
                            + " " + m_origin->m_strNetType + " " + m_origin->m_strAddrType + " "
                            + m_origin->m_strAddress);
    if (!m_strSessionName.empty()) sdp_detail::AppendLine(out, "s=" + m_strSessionName);
    if (!m_strInformation.empty()) sdp_detail::AppendLine(out, "i=" + m_strInformation);
    if (!m_strURI.empty()) sdp_detail::AppendLine(out, "u=" + m_strURI);
    if (!m_strEmail.empty()) sdp_detail::AppendLine(out, "e=" + m_strEmail);
    if (!m_strPhone.empty()) sdp_detail::AppendLine(out, "p=" + m_strPhone);
    if (m_connection) sdp_detail::EncodeConnection(out, *m_connection);
    for (const auto& b : m_listBandwidths) sdp_detail::AppendLine(out, "b=" + b.m_strType + ":" + std::to_string(b.m_nValue));
    if (m_time) sdp_detail::AppendLine(out, "t=" + m_time->m_strStart + " " + m_time->m_strStop);
    for (const auto& r : m_listRepeatTimes) {
        std::string line = "r=" + r.m_strInterval + " " + r.m_strDuration;
        for (const auto& o : r.m_listOffsets) line += " " + o;
        sdp_detail::AppendLine(out, line);
    }
    if (!m_listZones.empty()) {
        std::string line = "z=";
        // The pairs share one z= line, with a space before each pair but the first.
        for (size_t i = 0; i < m_listZones.size(); ++i)
            line += (i ? " " : "") + m_listZones[i].m_strTime + " " + m_listZones[i].m_strOffset;
        sdp_detail::AppendLine(out, line);
    }
    if (m_key) sdp_detail::AppendLine(out, "k=" + m_key->m_strMethod + (m_key->m_strKey.empty() ? "" : ":" + m_key->m_strKey));
    // SDP assumes sendrecv when no direction is given, so the session level leaves it out. The
    // media loop below writes the word whenever one is set.
    if (!m_strDirection.empty() && m_strDirection != "sendrecv") {
        // Stored mirrored at session level; written back as received.
        std::string word = m_strDirection == "sendonly" ? "recvonly" : m_strDirection == "recvonly" ? "sendonly" : m_strDirection;
        sdp_detail::AppendLine(out, "a=" + word);
    }
    if (m_remoteCandidates) sdp_detail::AppendLine(out, m_remoteCandidates->Encode());
    if (m_bIceLite) sdp_detail::AppendLine(out, "a=ice-lite");
    if (!m_strIceUfrag.empty()) sdp_detail::AppendLine(out, "a=ice-ufrag:" + m_strIceUfrag);
    if (!m_strIcePwd.empty()) sdp_detail::AppendLine(out, "a=ice-pwd:" + m_strIcePwd);
    // ParseBandwidth keeps AS, RS and RR out of m_listBandwidths, so they need this separate step
    // besides the loop over the list.
    sdp_detail::EncodeModifiers(out, m_nAS, m_nRR, m_nRS);
    // The "a=range:" prefix is added here, whereas the Encode methods of rtpmap, fmtp, RTCP,
    // Source, Candidate and RemoteCandidates bring their own.
    if (m_range) sdp_detail::AppendLine(out, "a=range:" + m_range->Encode());
    if (!m_strControl.empty()) sdp_detail::AppendLine(out, "a=control:" + m_strControl);
    sdp_detail::EncodeAttributes(out, m_listAttributes);
    if (!m_listIceOptions.empty()) {
        std::string line = "a=ice-options:";
        for (size_t i = 0; i < m_listIceOptions.size(); ++i) line += (i ? " " : "") + m_listIceOptions[i];
        sdp_detail::AppendLine(out, line);
    }

    for (const MediaDescription& m : m_listMedia) {
        std::string line = "m=" + m.m_media.m_strMedia + " " + std::to_string(m.m_media.m_nPort);
        // The count is written only when positive, so a plain port stays "49170" and one with two
        // ports becomes "49170/2".
        if (m.m_media.m_nNumPorts > 0) line += "/" + std::to_string(m.m_media.m_nNumPorts);
        line += " " + m.m_media.m_strProtocol;
        for (const auto& f : m.m_media.m_listFormats) line += " " + f;
        sdp_detail::AppendLine(out, line);
        if (m.m_connection) sdp_detail::EncodeConnection(out, *m.m_connection);
        if (!m.m_strInformation.empty()) sdp_detail::AppendLine(out, "i=" + m.m_strInformation);
        if (!m.m_strDirection.empty()) sdp_detail::AppendLine(out, "a=" + m.m_strDirection);
        if (!m.m_strFloorCtrl.empty()) sdp_detail::AppendLine(out, "a=floorctrl:" + m.m_strFloorCtrl);
        if (!m.m_strConfId.empty()) sdp_detail::AppendLine(out, "a=confid:" + m.m_strConfId);
        if (!m.m_strUserId.empty()) sdp_detail::AppendLine(out, "a=userid:" + m.m_strUserId);
        for (const auto& id : m.m_listFloorIds) sdp_detail::AppendLine(out, "a=floorid:" + id.m_strFloorId + " m-stream:" + id.m_strMStream);
        if (!m.m_strLabel.empty()) sdp_detail::AppendLine(out, "a=label:" + m.m_strLabel);
        // Zero stands for "no SSRC" and produces no line.
        if (m.m_nSSRC) sdp_detail::AppendLine(out, "a=ssrc:" + std::to_string(m.m_nSSRC));
        if (m.m_frameRate) {
            std::string rate = std::to_string(m.m_frameRate->first);
            // The reverse of the framerate decoding: (29, 97) is written as "29.97" and (25, 0) as
            // "25".
            if (m.m_frameRate->second > 0) rate += "." + std::to_string(m.m_frameRate->second);
            sdp_detail::AppendLine(out, "a=framerate:" + rate);
        }
        for (const auto& fs : m.m_listFrameSizes)
            sdp_detail::AppendLine(out, "a=framesize:" + std::to_string(fs.m_nPayloadType) + " " + std::to_string(fs.m_nWidth) + "-"
                                + std::to_string(fs.m_nHeight));
        for (const auto& b : m.m_listBandwidths) sdp_detail::AppendLine(out, "b=" + b.m_strType + ":" + std::to_string(b.m_nValue));
        for (const auto& map : m.m_listRtpmaps) {
            sdp_detail::AppendLine(out, map.Encode());
            // Puts the parameters directly below the rtpmap they belong to. The break keeps it to
            // the first match, the same entry Getfmtp returns for that payload type.
            for (const auto& f : m.m_listFmtps) {
                if (f.m_strFormat == map.m_strPayloadType) {
                    sdp_detail::AppendLine(out, f.Encode());
                    break;
                }
            }
        }
        if (m.m_rtcp) sdp_detail::AppendLine(out, m.m_rtcp->Encode());
        if (m.m_bRtcpMux) sdp_detail::AppendLine(out, "a=rtcp-mux");
        if (m.m_source) sdp_detail::AppendLine(out, m.m_source->Encode());
        if (!m.m_strSetup.empty()) sdp_detail::AppendLine(out, "a=setup:" + m.m_strSetup);
        if (!m.m_strConnection.empty()) sdp_detail::AppendLine(out, "a=connection:" + m.m_strConnection);
        for (const auto& c : m.m_listCandidates) sdp_detail::AppendLine(out, c.Encode());
        if (m.m_remoteCandidates) sdp_detail::AppendLine(out, m.m_remoteCandidates->Encode());
        if (m.m_bIceMismatch) sdp_detail::AppendLine(out, "a=ice-mismatch");
        if (!m.m_strIceUfrag.empty()) sdp_detail::AppendLine(out, "a=ice-ufrag:" + m.m_strIceUfrag);
        if (!m.m_strIcePwd.empty()) sdp_detail::AppendLine(out, "a=ice-pwd:" + m.m_strIcePwd);
        sdp_detail::EncodeModifiers(out, m.m_nAS, m.m_nRR, m.m_nRS);
        if (m.m_range) sdp_detail::AppendLine(out, "a=range:" + m.m_range->Encode());
        if (!m.m_strControl.empty()) sdp_detail::AppendLine(out, "a=control:" + m.m_strControl);
        // Attributes that DecodeMediaAttribute did not recognise close the section, in the order
        // they were received.
        sdp_detail::EncodeAttributes(out, m.m_listAttributes);
    }
    return out;
}

}  // namespace rtsp
