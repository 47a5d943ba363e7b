#pragma once

#include "CRTSPHeader.h"

namespace rtsp {

// An option tag.
class CRTSPRequire : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strTag; }
    void Clear() override;

    // Option-tag bytes up to a tab, LF, CR, space, ',' (and ';' unless it belongs to
    // the tag); any other byte fails; the end of the text ends the tag.
    static int DecodeTag(const char* text, int length, bool semicolonInTag, std::string& tag);

    std::string m_strTag;

protected:
    std::string HeaderName() const override { return "Require"; }
};

}  // namespace rtsp
