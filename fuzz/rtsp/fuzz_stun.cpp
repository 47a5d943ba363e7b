#include <cstddef>
#include <cstdint>
#include <vector>

#include "CLog.h"
#include "TurnMessage.h"

using namespace rtsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the received bytes, so any read beyond them is caught.
    std::vector<unsigned char> msg(data, data + size);
    int length = static_cast<int>(size);
    if (length < 20) return 0;  // TurnMsgCheck logs and refuses; keep the run quiet
    int count = 0;
    for (const unsigned char* a = TurnMsgNextAttr(msg.data(), length, nullptr); a;
         a = TurnMsgNextAttr(msg.data(), length, a)) {
        sockaddr_storage address;
        TurnMsgGetAddress(msg.data(), length, a, &address);
        if (++count > 20000) __builtin_trap();  // the walk must end
    }
    TurnMsgFindAttr(msg.data(), length, STUN_ATTR_MAPPED_ADDRESS);
    return 0;
}
