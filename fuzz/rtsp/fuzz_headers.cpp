// Feeds one header value to every header class; the first byte picks the class.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "CRTSPMessage.h"

using namespace rtsp;

namespace {
// The modulus gives every byte value a class: 0 and 24 both make a CRTSPCSeq, and 23 falls to the
// default. A new class needs a larger modulus as well as its own case, and changing the order
// changes what saved inputs exercise.
std::unique_ptr<CHTTPHeader> Make(uint8_t which)
{
    switch (which % 24) {
    case 0: return std::make_unique<CRTSPCSeq>();
    case 1: return std::make_unique<CRTSPSession>();
    case 2: return std::make_unique<CRTSPTransport>();
    case 3: return std::make_unique<CRTSPBandwidth>();
    case 4: return std::make_unique<CRTSPRTPInfo>();
    case 5: return std::make_unique<CRTSPRange>();
    case 6: return std::make_unique<CRTSPScale>();
    case 7: return std::make_unique<CRTSPRequire>();
    case 8: return std::make_unique<CRTSPSupported>();
    case 9: return std::make_unique<CRTSPUnknown>();
    case 10: return std::make_unique<CHTTPAccept>();
    case 11: return std::make_unique<CHTTPAcceptEncoding>();
    case 12: return std::make_unique<CHTTPAcceptLanguage>();
    case 13: return std::make_unique<CHTTPContentLength>();
    case 14: return std::make_unique<CHTTPContentType>();
    case 15: return std::make_unique<CHTTPContentBase>();
    case 16: return std::make_unique<CHTTPDate>();
    case 17: return std::make_unique<CHTTPExpires>();
    case 18: return std::make_unique<CHTTPServer>();
    case 19: return std::make_unique<CHTTPPublic>();
    case 20: return std::make_unique<CUserAgent>();
    case 21: return std::make_unique<CHTTPAuthorization>();
    case 22: return std::make_unique<CHTTPWWWAuthenticate>();
    default: return std::make_unique<CHTTPProxyAuthenticate>();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The selector byte must exist before it is read. An input of that byte alone goes on and
    // decodes an empty value of length 0.
    if (size < 1) return 0;
    std::unique_ptr<CHTTPHeader> header = Make(data[0]);
    int length = static_cast<int>(size - 1);
    // The value has no terminating null, so the length is the decoder's only bound.
    int used = header->Decode(reinterpret_cast<const char*>(data + 1), length);
    // Claiming more bytes than were given breaks the decoder's contract; the trap turns that into
    // a crash the fuzzer records. A negative result passes this test.
    if (used > length) __builtin_trap();
    // Runs whatever Decode() returned, so encoding has to cope with a header that was filled only
    // in part or not at all.
    header->Encode();
    return 0;
}
