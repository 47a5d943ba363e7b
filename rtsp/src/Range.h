#pragma once

#include <cstdint>
#include <string>

namespace rtsp {

// A range value: npt, clock or smpte; shared by the Range header and SDP a=range.
struct Range {
    enum Kind { KIND_NONE = 0, KIND_NPT = 1, KIND_CLOCK = 2, KIND_SMPTE = 3, KIND_SMPTE_30_DROP = 4, KIND_SMPTE_25 = 5 };
    enum PointKind { POINT_NONE = 0, POINT_NOW = 1, POINT_SECONDS = 2, POINT_HOURS = 3 };

    struct utcrange {
        uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        uint32_t fraction = 0;
    };
    struct nptrange {
        int32_t kind = POINT_NONE;
        // Seconds form: seconds and fraction. Hours form: hours, minutes, seconds, fraction.
        uint32_t hours = 0;
        uint16_t minutes = 0;
        uint32_t seconds = 0;
        uint32_t fraction = 0;
    };
    struct smpterange {
        int16_t hours = 0, minutes = 0, seconds = 0, frames = 0, subframes = 0;
    };

    utcrange m_clockStart, m_clockEnd;
    nptrange m_nptStart, m_nptEnd;
    smpterange m_smpteStart, m_smpteEnd;
    int32_t m_nKind = KIND_NONE;

    // Returns the bytes used (after trailing white space), or -1.
    int Decode(const char* text, int length);
    std::string Encode() const;
    void Clear() { *this = Range(); }
};

}  // namespace rtsp
