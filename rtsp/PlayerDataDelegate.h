#pragma once

#include <cstdint>

// What an audio player asks of its owner for each output buffer.
class PlayerDataDelegate {
public:
    virtual ~PlayerDataDelegate() = default;
    // Copies up to *len queued PCM bytes to dest; *len becomes the count copied (0: none).
    virtual void PlayerData(uint8_t* dest, int* len) = 0;
};
