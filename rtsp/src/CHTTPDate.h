#pragma once

#include <cstdint>

#include "CHTTPHeader.h"

namespace rtsp {

// An HTTP date in the RFC 1123, RFC 850 or asctime form.
class CHTTPDate : public CHTTPHeader {
public:
    enum { FORM_NONE = 0, FORM_RFC1123 = 1, FORM_RFC850 = 2, FORM_ASCTIME = 3 };

    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    int32_t m_nYear = 0;
    int16_t m_nMonth = 0;  // 0 to 11
    int16_t m_nDay = 0;
    int16_t m_nHour = 0;
    int16_t m_nMinute = 0;
    int16_t m_nSecond = 0;
    int16_t m_nWeekday = 0;  // 0 Monday to 6 Sunday
    int32_t m_nForm = FORM_NONE;

protected:
    std::string HeaderName() const override { return "Date"; }
};

}  // namespace rtsp
