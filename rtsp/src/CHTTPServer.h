/*
 * Keeps an ordered list of text pieces, each marked as product or comment, and writes them as one
 * line.
 */
#pragma once

#include <vector>

#include "CHTTPHeader.h"

namespace rtsp {

// Products and comments of a Server header.
class CHTTPServer : public CHTTPHeader {
public:
    struct ServerVal {
        // A comment is held without its outer parentheses, which EncodeValue puts back.
        std::string m_strText;
        bool m_bComment = false;
    };

    int Decode(const char* text, int length) override;
    std::string Encode() const override { return "Server:" + EncodeValue(); }
    std::string EncodeValue() const override;
    void Clear() override;

    std::vector<ServerVal> m_listValues;
};

}  // namespace rtsp
