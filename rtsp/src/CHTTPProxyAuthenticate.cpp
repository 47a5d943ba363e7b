/*
 * Reads and writes one proxy challenge by lending its own strings to the shared parameter parser
 * and writer of CHTTPWWWAuthenticate through MyFields. A pair whose name is outside the shared set
 * goes to the extra name and value, which EncodeValue appends last.
 */
#include "CHTTPProxyAuthenticate.h"

#include "RTSPDefs.h"
#include "CHTTPWWWAuthenticate.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPProxyAuthenticate::Decode(const char* text, int length)
{
    Clear();
    // The scheme word is skipped and not kept, so EncodeValue writes Digest whatever was read.
    int end = FindStop(text, length, 0, " \t\r\n");
    if (end < 0) return kDecodeFailed;
    int i = end + SkipLWS(text + end, length - end);
    int used = CHTTPWWWAuthenticate::DecodeAuthParams(
        text + i, length - i, true, [this](const std::string& name, const std::string& value, bool) {
            // A second unknown name overwrites the first, so the last one is what EncodeValue
            // writes.
            if (!CHTTPWWWAuthenticate::SetField(MyFields(), name, value)) {
                m_strExtraName = name;
                m_strExtraValue = value;
            }
        });
    return used < 0 ? kDecodeFailed : i + used;
}

std::string CHTTPProxyAuthenticate::EncodeValue() const
{
    std::string out = CHTTPWWWAuthenticate::EncodeFields(MyFields());
    if (!m_strExtraName.empty()) CHTTPWWWAuthenticate::AppendQuoted(out, m_strExtraName.c_str(), m_strExtraValue);
    return out;
}

CHTTPWWWAuthenticate::Fields CHTTPProxyAuthenticate::MyFields() const
{
    auto self = const_cast<CHTTPProxyAuthenticate*>(this);
    // The order must follow the declaration of Fields, because the pointers are matched by
    // position.
    return {&self->m_strRealm, &self->m_strDomain, &self->m_strQop, &self->m_strNonce,
            &self->m_strAlgorithm, &self->m_strOpaque, &self->m_strStale};
}

void CHTTPProxyAuthenticate::Clear()
{
    CHTTPHeader::Clear();
    m_strRealm.clear();
    m_strDomain.clear();
    m_strNonce.clear();
    m_strOpaque.clear();
    m_strStale.clear();
    m_strAlgorithm.clear();
    m_strQop.clear();
    m_strExtraValue.clear();
    m_strExtraName.clear();
}

}  // namespace rtsp
