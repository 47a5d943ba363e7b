/*
 * Parses range values into a Range and writes them back as text. Decode reads the unit before '='
 * and hands the points to ParsePoint for npt or to ParseClock for clock. It sets m_nKind only
 * after the parts it requires have parsed, so a failed call leaves KIND_NONE. Encode chooses its
 * form by that kind and leaves the end out when none was given.
 */
#include "Range.h"

#include <cstdio>
#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace range_detail {
// Moves i past the digits and returns false, with value 0, when there are none. A number too large
// for 32 bits keeps its low 32 bits.
bool ReadDigits(const std::string& s, size_t& i, uint32_t& value)
{
    size_t start = i;
    uint64_t v = 0;
    while (i < s.size() && IsDigit(static_cast<unsigned char>(s[i]))) v = v * 10 + static_cast<uint64_t>(s[i++] - '0');
    value = static_cast<uint32_t>(v);
    return i > start;
}

// One npt point: "now", seconds[.fraction] or hours:minutes:seconds[.fraction].
bool ParsePoint(const std::string& s, Range::nptrange& point)
{
    point = Range::nptrange();
    // Empty text is a valid point that stays POINT_NONE, which is how "10-" gets an open end.
    if (s.empty()) return true;
    if (s == "now") {
        point.kind = Range::POINT_NOW;
        return true;
    }
    size_t i = 0;
    uint32_t first = 0;
    ReadDigits(s, i, first);
    // A colon after the first number selects the hours form: "1:02:03.5" gives hours 1, minutes 2,
    // seconds 3 and fraction 5. The second colon is required, so "5:30" fails.
    if (i < s.size() && s[i] == ':') {
        uint32_t minutes = 0, seconds = 0;
        ++i;
        ReadDigits(s, i, minutes);
        if (i >= s.size() || s[i] != ':') return false;
        ++i;
        ReadDigits(s, i, seconds);
        point.kind = Range::POINT_HOURS;
        point.hours = first;
        point.minutes = static_cast<uint16_t>(minutes);
        point.seconds = seconds;
    } else {
        point.kind = Range::POINT_SECONDS;
        point.seconds = first;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        ReadDigits(s, i, point.fraction);
    }
    // Leftover text makes the point invalid.
    return i == s.size();
}

// A point that was not given becomes "0", which serves an omitted start: "npt=-10" is written back
// as "npt=0-10.0".
std::string PointText(const Range::nptrange& p)
{
    char buf[64];
    switch (p.kind) {
    case Range::POINT_NOW: return "now";
    case Range::POINT_SECONDS: snprintf(buf, sizeof(buf), "%u.%u", p.seconds, p.fraction); return buf;
    case Range::POINT_HOURS:
        snprintf(buf, sizeof(buf), "%u:%u:%u.%u", p.hours, static_cast<unsigned>(p.minutes), p.seconds, p.fraction);
        return buf;
    default: return "0";
    }
}

// Reads exactly count bytes, so the caller must ensure that many exist. The first byte that is no
// digit gives -1.
int Digits(const char* t, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigit(static_cast<unsigned char>(t[i]))) return -1;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

// YYYYMMDDTHHMMSS[.fraction]Z; returns bytes used or -1.
int ParseClock(const char* t, int n, Range::utcrange& out)
{
    out = Range::utcrange();
    // Fifteen bytes of date and time plus the 'Z' are the shortest form; this check also covers
    // the fixed offsets read below.
    if (n < 16) return kDecodeFailed;
    int year = Digits(t, 4), month = Digits(t + 4, 2), day = Digits(t + 6, 2);
    int hour = Digits(t + 9, 2), minute = Digits(t + 11, 2), second = Digits(t + 13, 2);
    if (year < 0 || month < 0 || day < 0 || t[8] != 'T' || hour < 0 || minute < 0 || second < 0) return kDecodeFailed;
    int i = 15;
    uint64_t fraction = 0;
    if (t[i] == '.') {
        ++i;
        while (i < n && IsDigit(static_cast<unsigned char>(t[i]))) fraction = fraction * 10 + static_cast<uint64_t>(t[i++] - '0');
    }
    if (i >= n || t[i] != 'Z') return kDecodeFailed;
    out.year = static_cast<uint16_t>(year);
    out.month = static_cast<uint16_t>(month);
    out.day = static_cast<uint16_t>(day);
    out.hour = static_cast<uint16_t>(hour);
    out.minute = static_cast<uint16_t>(minute);
    out.second = static_cast<uint16_t>(second);
    out.fraction = static_cast<uint32_t>(fraction);
    // "20240131T120000.25Z" sets fraction to 25 and returns 19, the 'Z' included.
    return i + 1;
}

std::string ClockText(const Range::utcrange& c)
{
    char buf[64];
    snprintf(buf, sizeof(buf), "%04u%02u%02uT%02u%02u%02u", c.year, c.month, c.day, c.hour, c.minute, c.second);
    std::string out = buf;
    if (c.fraction) {
        out += '.';
        out += std::to_string(c.fraction);
    }
    return out + "Z";
}
}  // namespace range_detail

int Range::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int end = FindStop(text, length, i, "\n\r =");
    if (end < 0) return kDecodeFailed;
    std::string unit(text + i, static_cast<size_t>(end - i));
    i = end + SkipLWS(text + end, length - end);
    // At least one byte must follow the '='.
    if (i >= length - 1 || text[i] != '=') return kDecodeFailed;
    ++i;
    i += SkipLWS(text + i, length - i);

    if (unit == "npt") {
        int stop = i;
        while (stop < length && text[stop] != '\r' && text[stop] != '\n' && text[stop] != '\0') ++stop;
        // Trailing blanks are cut off here because ParsePoint accepts no leftover text.
        int last = stop;
        while (last > i && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
        std::string value(text + i, static_cast<size_t>(last - i));
        size_t dash = value.find('-');
        if (dash == std::string::npos) return kDecodeFailed;
        std::string endText = value.substr(dash + 1);
        size_t second = endText.find('-');
        if (second != std::string::npos) {
            // A second dash ends the value, so "0-10-20" is read as 0 to 10. It is refused when a
            // '.' or ':' comes after that dash, as in "0-10-20.5".
            if (endText.find_first_of(".:", second) != std::string::npos) return kDecodeFailed;
            endText.erase(second);
        }
        if (!range_detail::ParsePoint(value.substr(0, dash), m_nptStart) || !range_detail::ParsePoint(endText, m_nptEnd)) return kDecodeFailed;
        m_nKind = KIND_NPT;
        i = last;
    } else if (unit == "clock") {
        int used = range_detail::ParseClock(text + i, length - i, m_clockStart);
        if (used < 0) return kDecodeFailed;
        i += used;
        if (i >= length || text[i] != '-') return kDecodeFailed;
        ++i;
        // The end is optional. With fewer than 16 bytes left, or text that does not parse, its
        // year stays 0 and the position stays just after the dash.
        if (length - i >= 16) {
            used = range_detail::ParseClock(text + i, length - i, m_clockEnd);
            if (used < 0) m_clockEnd = utcrange();
            else i += used;
        }
        m_nKind = KIND_CLOCK;
    } else if (unit == "smpte") {
        m_nKind = KIND_SMPTE;
    } else if (unit == "smpte-30-drop") {
        m_nKind = KIND_SMPTE_30_DROP;
    } else if (unit == "smpte-25") {
        m_nKind = KIND_SMPTE_25;
    } else {
        return kDecodeFailed;
    }
    return i + SkipLWS(text + i, length - i);
}

std::string Range::Encode() const
{
    switch (m_nKind) {
    case KIND_NPT: {
        std::string out = "npt=" + range_detail::PointText(m_nptStart) + "-";
        if (m_nptEnd.kind != POINT_NONE) out += range_detail::PointText(m_nptEnd);
        return out;
    }
    case KIND_CLOCK: {
        std::string out = "clock=" + range_detail::ClockText(m_clockStart) + "-";
        // Year 0 marks an end that was not given.
        if (m_clockEnd.year != 0) out += range_detail::ClockText(m_clockEnd);
        return out;
    }
    case KIND_SMPTE: return "smpte=";
    default: return std::string();
    }
}

}  // namespace rtsp
