/*
 * Splits a Server value into products and parenthesised comments, keeps them in the order they
 * came and writes them back with a blank before each. Decode has to see the line end: text that
 * runs out first counts as a failure, even when every piece before was complete.
 */
#include "CHTTPServer.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPServer::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    for (;;) {
        i += SkipLWS(text + i, length - i);
        if (i >= length) return kDecodeFailed;
        int start = i;
        ServerVal value;
        if (text[i] == '(') {
            ++i;
            i += SkipLWS(text + i, length - i);
            int from = i;
            // Depth counts nested parentheses, so "(a (b) c)" is stored as the single comment "a
            // (b) c".
            int depth = 1;
            for (; i < length; ++i) {
                if (text[i] == '(') ++depth;
                else if (text[i] == ')' && --depth == 0) break;
            }
            if (i >= length) return kDecodeFailed;
            value.m_strText.assign(text + from, static_cast<size_t>(i - from));
            value.m_bComment = true;
            ++i;
        } else {
            while (i < length && (IsTokenChar(static_cast<unsigned char>(text[i])) || text[i] == '/')) ++i;
            value.m_strText.assign(text + start, static_cast<size_t>(i - start));
            if (i < length && text[i] == ',') ++i;
        }
        if (i == start) return i;  // a byte that starts neither a product nor a comment
        m_listValues.push_back(value);
        i += SkipLWS(text + i, length - i);
        if (i >= length) return kDecodeFailed;
        if (text[i] == '\r' || text[i] == '\n') return i;
    }
}

std::string CHTTPServer::EncodeValue() const
{
    std::string out;
    // The blank before the first entry is also the one that follows "Server:" in Encode.
    for (const ServerVal& v : m_listValues) out += v.m_bComment ? " (" + v.m_strText + ")" : " " + v.m_strText;
    return out;
}

void CHTTPServer::Clear()
{
    CHTTPHeader::Clear();
    m_listValues.clear();
}

}  // namespace rtsp
