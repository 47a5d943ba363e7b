/*
 * Decodes an HTTP date in one of three forms and writes dates out according to the form recorded.
 * Decode walks the text once with a shared position that the helpers move forward, and the weekday
 * name, the second token and the dashes settle the form. m_nForm carries that choice to
 * EncodeValue, which picks its format by it.
 */
#include "CHTTPDate.h"

#include <strings.h>

#include <cstdio>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace date_detail {
const char* const kShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kLongDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int Lookup(const std::string& token, const char* const* names, int count)
{
    // Callers test the result with >= 0, so kDecodeFailed has to stay negative.
    for (int i = 0; i < count; ++i)
        if (EqualsNoCase(token, names[i])) return i;
    return kDecodeFailed;
}

// Token from i up to a stop byte; false when the text ends first.
bool Token(const char* text, int length, int& i, const char* stops, std::string& out)
{
    // The position is left on the stop byte, so the caller can still see a comma or dash there.
    int end = FindStop(text, length, i, stops);
    if (end < 0) return false;
    out.assign(text + i, static_cast<size_t>(end - i));
    i = end;
    return true;
}

void Skip(const char* text, int length, int& i) { i += SkipLWS(text + i, length - i); }

// One or two digits followed by the given byte; an empty part is 0.
bool TimePart(const char* text, int length, int& i, char after, int16_t& value)
{
    int v = 0, digits = 0;
    while (digits < 2 && i < length && IsDigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i++] - '0');
        ++digits;
    }
    // The byte after the digits is required: "123:" fails, since the third digit stands where ':'
    // is expected.
    if (i >= length || text[i] != after) return false;
    ++i;
    value = static_cast<int16_t>(v);
    return true;
}

const char* Name(const char* const* names, int count, int index)
{
    // An index outside the table, possible as the fields are public, prints as nothing.
    return index >= 0 && index < count ? names[index] : "";
}
}  // namespace date_detail

void CHTTPDate::Clear()
{
    CHTTPHeader::Clear();
    // Month 0 is January and weekday 0 Monday, so zeros alone do not mark an unset date;
    // EncodeValue goes by m_nForm.
    m_nYear = 0;
    m_nMonth = m_nDay = m_nHour = m_nMinute = m_nSecond = m_nWeekday = 0;
    m_nForm = FORM_NONE;
}

// On failure the fields already read stay set, so they count only when the result is not negative.
int CHTTPDate::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    std::string token;
    if (!date_detail::Token(text, length, i, "\t\n\r ,;", token)) return kDecodeFailed;
    // An unknown day name is not an error; the weekday stays 0 and the form stays open for later
    // tokens.
    int day = date_detail::Lookup(token, date_detail::kLongDays, 7);
    if (day >= 0) {
        m_nWeekday = static_cast<int16_t>(day);
        m_nForm = FORM_RFC850;
    } else if ((day = date_detail::Lookup(token, date_detail::kShortDays, 7)) >= 0) {
        m_nWeekday = static_cast<int16_t>(day);
        m_nForm = FORM_RFC1123;
    }
    if (i < length && text[i] == ',') ++i;
    date_detail::Skip(text, length, i);

    if (!date_detail::Token(text, length, i, "\t\n\r -;", token)) return kDecodeFailed;
    // A month in second place means asctime: "Sun Nov  6 08:49:37 1994". Otherwise this token is
    // the day, as in "Sun, 06 Nov 1994 08:49:37 GMT".
    int month = date_detail::Lookup(token, date_detail::kMonths, 12);
    if (month >= 0) {
        m_nMonth = static_cast<int16_t>(month);
        m_nForm = FORM_ASCTIME;
    } else {
        int64_t value = static_cast<int64_t>(ParseDecimal(token));
        if (value <= 0) return kDecodeFailed;
        m_nDay = static_cast<int16_t>(value);
    }
    date_detail::Skip(text, length, i);
    // A dash after the day, as in "06-Nov-94", settles RFC 850 whatever the weekday name looked
    // like.
    if (i < length && text[i] == '-') {
        m_nForm = FORM_RFC850;
        ++i;
        date_detail::Skip(text, length, i);
    }

    if (!date_detail::Token(text, length, i, "\t\n\r -;", token)) return kDecodeFailed;
    if (m_nForm == FORM_ASCTIME) {
        int64_t value = static_cast<int64_t>(ParseDecimal(token));
        if (value <= 0) return kDecodeFailed;
        m_nDay = static_cast<int16_t>(value);
    } else if ((month = date_detail::Lookup(token, date_detail::kMonths, 12)) >= 0) {
        m_nMonth = static_cast<int16_t>(month);
    }
    date_detail::Skip(text, length, i);
    if (i < length && text[i] == '-') {
        ++i;
        date_detail::Skip(text, length, i);
    }

    // Asctime puts the year after the time, so it is read further down.
    if (m_nForm != FORM_ASCTIME) {
        if (!date_detail::Token(text, length, i, "\t\n\r ;", token)) return kDecodeFailed;
        int64_t value = static_cast<int64_t>(ParseDecimal(token));
        if (value <= 0) return kDecodeFailed;
        m_nYear = static_cast<int32_t>(value);
        date_detail::Skip(text, length, i);
    }

    // The seconds have to be followed by a space, even in asctime, where the year comes next.
    if (!date_detail::TimePart(text, length, i, ':', m_nHour) || !date_detail::TimePart(text, length, i, ':', m_nMinute)
        || !date_detail::TimePart(text, length, i, ' ', m_nSecond))
        return kDecodeFailed;

    date_detail::Skip(text, length, i);
    if (m_nForm == FORM_ASCTIME) {
        if (!date_detail::Token(text, length, i, "\t\n\r ;", token)) return kDecodeFailed;
        int64_t value = static_cast<int64_t>(ParseDecimal(token));
        if (value <= 0) return kDecodeFailed;
        m_nYear = static_cast<int32_t>(value);
        return i;
    }
    // The three bytes of the zone are counted but not compared with "GMT".
    if (i + 3 > length) return kDecodeFailed;
    return i + 3;
}

std::string CHTTPDate::EncodeValue() const
{
    char buf[128];
    switch (m_nForm) {
    case FORM_RFC1123:
        snprintf(buf, sizeof(buf), "%s, %02d %s %04d %02d:%02d:%02d GMT", date_detail::Name(date_detail::kShortDays, 7, m_nWeekday), m_nDay,
                 date_detail::Name(date_detail::kMonths, 12, m_nMonth), m_nYear, m_nHour, m_nMinute, m_nSecond);
        return buf;
    case FORM_RFC850:
        // Two digits are written for the year: 1994 % 100 = 94.
        snprintf(buf, sizeof(buf), "%s, %02d-%s-%02d %02d:%02d:%02d GMT", date_detail::Name(date_detail::kLongDays, 7, m_nWeekday), m_nDay,
                 date_detail::Name(date_detail::kMonths, 12, m_nMonth), m_nYear % 100, m_nHour, m_nMinute, m_nSecond);
        return buf;
    case FORM_ASCTIME:
        snprintf(buf, sizeof(buf), "%s, %02d %s %02d:%02d:%02d %04d", date_detail::Name(date_detail::kLongDays, 7, m_nWeekday), m_nDay,
                 date_detail::Name(date_detail::kMonths, 12, m_nMonth), m_nHour, m_nMinute, m_nSecond, m_nYear);
        return buf;
    default:
        return std::string();
    }
}

}  // namespace rtsp
