#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rtsp {

// A message body: owned bytes followed by one uncounted NUL.
class CContent {
public:
    CContent() = default;
    virtual ~CContent() = default;

    virtual void SetContent(const void* bytes, int32_t length);
    virtual std::string GetText() const;
    virtual void Assign(const CContent& other);
    virtual bool Differs(const CContent& other) const;

    const char* Data() const { return m_length ? m_bytes.data() : ""; }
    int32_t Length() const { return m_length; }

private:
    std::vector<char> m_bytes;
    int32_t m_length = 0;
};

}  // namespace rtsp
