/*
 * Formats a message, masks the user information in its URLs and writes it to standard output and,
 * when one is open, to a log file. All of this runs under one lock, because the two large buffers,
 * the file and its byte count are shared by every caller. When the file reaches its limit, Log
 * renames it with a time stamp and starts a new one at the old path. MaskPasswords keeps no state
 * and can be used alone.
 */
#include "CLog.h"

#include "TextUtil.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

namespace rtsp {

namespace log_detail {
// Indexed by level; levels start at 1, so entry 0 is a filler.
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
    const size_t length = strlen(text);
    auto scheme = [&](size_t i) { return i + 3 <= length && memcmp(text + i, "://", 3) == 0; };
    // An address without user information is copied whole: no address inside it has any.
    // Returns the user information's length at the "://" at i, and sets plain past the
    // address when there is none.
    auto userInfo = [&](size_t i, size_t& plain) {
        size_t end = 0;
        size_t user = UserInfoLength(text + i + 3, length - i - 3, &end);
        if (!user) plain = i + 3 + end;
        return user;
    };
    // First pass: does the text with all user information as "****" fit? Otherwise each of
    // its bytes becomes one '*', which never grows the text.
    size_t masked = 0;
    // Positions below plain lie in an address already searched, so a "://" inside it starts no new
    // search and the work stays linear.
    size_t plain = 0;
    for (size_t i = 0; i < length;) {
        if (i >= plain && scheme(i)) {
            size_t user = userInfo(i, plain);
            masked += 3 + (user ? sizeof(kMask) - 1 : 0);
            i += 3 + user;
            continue;
        }
        ++masked;
        ++i;
    }
    // A user information of 3 bytes grows by one: a text of 13 bytes then needs 14 and the
    // terminator. With a capacity of 14 the second pass writes "***" instead and it fits.
    const bool fixedMask = masked + 1 <= capacity;

    size_t o = 0;
    auto put = [&](const char* bytes, size_t n) {
        size_t room = capacity - 1 - o;
        if (n > room) n = room;
        memcpy(out + o, bytes, n);
        o += n;
    };
    // The first pass left plain behind the last address, so it must start over here.
    plain = 0;
    for (size_t i = 0; i < length && o + 1 < capacity;) {
        if (i < plain || !scheme(i)) {
            out[o++] = text[i++];
            continue;
        }
        put("://", 3);
        size_t user = userInfo(i, plain);
        if (user && fixedMask) put(kMask, sizeof(kMask) - 1);
        for (size_t k = 0; user && !fixedMask && k < user && o + 1 < capacity; ++k) out[o++] = '*';
        i += 3 + user;
    }
    out[o] = '\0';
}

int CLog::Log(int level, const char* format, ...)
{
    if (!m_pBuffer) return -1;
    // A filtered level returns 0 before the lock is taken or anything is formatted.
    if (level < LEVEL_ERROR || level > LEVEL_DEBUG || level > kThreshold) return 0;

    m_lock.Lock();
    va_list args;
    va_start(args, format);
    // A longer message is cut to kBufferSize - 1 bytes and still ends with a terminator.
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

    // Without an open file the result stays -1, although the line went to standard output.
    int result = -1;
    if (m_pFile) {
        int written = fprintf(m_pFile, "%s/%s/%s\n\n", stamp, log_detail::kLevelNames[level], m_pMasked);
        if (written > 0) {
            m_nWritten += written;
            // The check follows the write, so a file can pass the limit by its last line.
            if (m_nWritten >= kFileLimit) {
                fclose(m_pFile);
                m_pFile = nullptr;
                char rotated[512];
                // m_szDirectory is empty or ends in '/', so the time stamp can follow directly.
                snprintf(rotated, sizeof(rotated), "%s%04d%02d%02d%02d%02d%02d.log", m_szDirectory,
                         tmNow.tm_year + 1900, tmNow.tm_mon + 1, tmNow.tm_mday, tmNow.tm_hour,
                         tmNow.tm_min, tmNow.tm_sec);
                rename(m_szPath, rotated);
                // If reopening fails, m_pFile stays null and later lines go to standard output
                // only.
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
        // Log cannot be used here: it would take m_lock, which this thread already holds.
        printf("open file error = %s\n", strerror(errno));
        m_lock.Unlock();
        return -1;
    }
    snprintf(m_szPath, sizeof(m_szPath), "%s", path);
    fputs("\n------------------------------------------------------\n", m_pFile);
    fputs("\n\n\n\n------------------------------------------------------\n", m_pFile);
    fflush(m_pFile);
    // The file is opened for appending, so what it held before counts towards the limit.
    m_nWritten = static_cast<int>(ftell(m_pFile));
    const char* slash = strrchr(m_szPath, '/');
    // The slash is included: "/var/log/a.log" gives 9 and the directory "/var/log/".
    size_t dirLen = slash ? static_cast<size_t>(slash - m_szPath + 1) : 0;
    memcpy(m_szDirectory, m_szPath, dirLen);
    m_szDirectory[dirLen] = '\0';
    if (!m_pBuffer) m_pBuffer = new char[kBufferSize];
    m_lock.Unlock();
    return 0;
}

}  // namespace rtsp
