#include "CLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

namespace rtsp {

namespace log_detail {
const char* const kLevelNames[] = {"", "ERROR", "WARNING", "INFO", "DEBUG"};
CLog g_log;
}  // namespace log_detail

CLog& CLog::Instance() { return log_detail::g_log; }

CLog::CLog()
    : m_pFile(nullptr), m_nWritten(0), m_pBuffer(new char[kBufferSize]), m_pMasked(new char[kBufferSize])
{
    m_szDirectory[0] = '\0';
    m_szPath[0] = '\0';
}

CLog::~CLog()
{
    if (m_pFile) fclose(m_pFile);
    delete[] m_pBuffer;
    delete[] m_pMasked;
}

void CLog::MaskPasswords(const char* text, char* out, size_t capacity)
{
    static const char kMask[] = "****";
    if (capacity == 0) return;
    // First pass: does the text with every password as "****" fit? Otherwise each
    // password byte becomes one '*', which never grows the text.
    size_t masked = 0;
    for (const char* p = text; *p;) {
        if (strncmp(p, "://", 3) == 0) {
            const char* start = p + 3;
            const char* end = start + strcspn(start, "@/ \r\n\t?#");
            const char* colon = static_cast<const char*>(memchr(start, ':', static_cast<size_t>(end - start)));
            if (*end == '@' && colon) {
                masked += static_cast<size_t>(colon + 1 - p) + sizeof(kMask) - 1;
                p = end;
                continue;
            }
            masked += static_cast<size_t>(end - p);
            p = end;
            continue;
        }
        ++masked;
        ++p;
    }
    const bool fixedMask = masked + 1 <= capacity;

    size_t o = 0;
    auto put = [&](const char* bytes, size_t n) {
        size_t room = capacity - 1 - o;
        if (n > room) n = room;
        memcpy(out + o, bytes, n);
        o += n;
    };
    for (const char* p = text; *p && o + 1 < capacity;) {
        if (strncmp(p, "://", 3) != 0) {
            out[o++] = *p++;
            continue;
        }
        const char* start = p + 3;
        const char* end = start + strcspn(start, "@/ \r\n\t?#");
        const char* colon = static_cast<const char*>(memchr(start, ':', static_cast<size_t>(end - start)));
        if (*end == '@' && colon) {
            put(p, static_cast<size_t>(colon + 1 - p));
            if (fixedMask) {
                put(kMask, sizeof(kMask) - 1);
            } else {
                for (const char* q = colon + 1; q < end && o + 1 < capacity; ++q) out[o++] = '*';
            }
        } else {
            put(p, static_cast<size_t>(end - p));
        }
        p = end;
    }
    out[o] = '\0';
}

int CLog::Log(int level, const char* format, ...)
{
    if (!m_pBuffer) return -1;
    if (level < LEVEL_ERROR || level > LEVEL_DEBUG || level > kThreshold) return 0;

    m_lock.Lock();
    va_list args;
    va_start(args, format);
    vsnprintf(m_pBuffer, kBufferSize, format, args);
    va_end(args);

    MaskPasswords(m_pBuffer, m_pMasked, kBufferSize);

    time_t now = time(nullptr);
    struct tm tmNow;
    localtime_r(&now, &tmNow);
    char stamp[64];
    snprintf(stamp, sizeof(stamp), "%d-%02d-%02d %02d:%02d:%02d", tmNow.tm_year + 1900,
             tmNow.tm_mon + 1, tmNow.tm_mday, tmNow.tm_hour, tmNow.tm_min, tmNow.tm_sec);

    fprintf(stdout, "%s/%s/%s\n\n", stamp, log_detail::kLevelNames[level], m_pMasked);
    fflush(stdout);

    int result = -1;
    if (m_pFile) {
        int written = fprintf(m_pFile, "%s/%s/%s\n\n", stamp, log_detail::kLevelNames[level], m_pMasked);
        if (written > 0) {
            m_nWritten += written;
            if (m_nWritten >= kFileLimit) {
                fclose(m_pFile);
                m_pFile = nullptr;
                char rotated[512];
                snprintf(rotated, sizeof(rotated), "%s%04d%02d%02d%02d%02d%02d.log", m_szDirectory,
                         tmNow.tm_year + 1900, tmNow.tm_mon + 1, tmNow.tm_mday, tmNow.tm_hour,
                         tmNow.tm_min, tmNow.tm_sec);
                rename(m_szPath, rotated);
                m_pFile = fopen(m_szPath, "a");
                m_nWritten = 0;
            }
        }
        if (m_pFile) fflush(m_pFile);
        result = 0;
    }
    m_lock.Unlock();
    return result;
}

int CLog::OpenFile(const char* path)
{
    m_lock.Lock();
    m_szPath[0] = '\0';
    if (!path) {
        m_lock.Unlock();
        return -1;
    }
    if (m_pFile) {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_pFile = fopen(path, "a");
    if (!m_pFile) {
        printf("open file error = %s\n", strerror(errno));
        m_lock.Unlock();
        return -1;
    }
    snprintf(m_szPath, sizeof(m_szPath), "%s", path);
    fputs("\n------------------------------------------------------\n", m_pFile);
    fputs("\n\n\n\n------------------------------------------------------\n", m_pFile);
    fflush(m_pFile);
    m_nWritten = static_cast<int>(ftell(m_pFile));
    const char* slash = strrchr(m_szPath, '/');
    size_t dirLen = slash ? static_cast<size_t>(slash - m_szPath + 1) : 0;
    memcpy(m_szDirectory, m_szPath, dirLen);
    m_szDirectory[dirLen] = '\0';
    if (!m_pBuffer) m_pBuffer = new char[kBufferSize];
    m_lock.Unlock();
    return 0;
}

}  // namespace rtsp
