#pragma once

#include <cstdio>
#include <cstddef>

#include "CLock.h"

namespace rtsp {

// Process-wide leveled logger. Lines up to INFO go to standard output and,
// when a file is open, to that file. User information in URLs is masked.
class CLog {
public:
    enum { LEVEL_ERROR = 1, LEVEL_WARNING = 2, LEVEL_INFO = 3, LEVEL_DEBUG = 4 };
    static constexpr int kThreshold = LEVEL_INFO;
    static constexpr int kBufferSize = 524288;
    static constexpr long kFileLimit = 104857600;

    CLog();
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    static CLog& Instance();

    int Log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int OpenFile(const char* path);

    // Copies the NUL-terminated text into out (capacity bytes, terminator included)
    // with the user information of every "scheme://user:password@" written as "****", or
    // as one '*' per byte when the longer text would not fit. Linear in the text.
    static void MaskPasswords(const char* text, char* out, size_t capacity);

private:
    char m_szDirectory[256];
    FILE* m_pFile;
    char m_szPath[256];
    int m_nWritten;
    char* m_pBuffer;
    char* m_pMasked;  // the message with passwords masked
    CLock m_lock;
};

#define RTSP_LOG(level, module, fmt, ...) \
    ::rtsp::CLog::Instance().Log((level), "%s,%d\n" fmt, (module), __LINE__, ##__VA_ARGS__)

}  // namespace rtsp
