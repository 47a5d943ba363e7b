#pragma once

// Reading fixture files and decoding texts for the tests of the text layer.
#include <fstream>
#include <sstream>
#include <string>

namespace rtsp_test {

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Decodes a whole text into a message, a description or an address.
template <class T> int DecodeText(T& item, const std::string& text)
{
    return item.Decode(text.data(), static_cast<int>(text.size()));
}

// Decodes a header value the way the message hands it over: followed by its line end.
template <class T> int DecodeHeader(T& header, const std::string& value)
{
    return DecodeText(header, value + "\r\n\r\n");
}

}  // namespace rtsp_test
