#pragma once

#include "services/station/QNAudio.h"

// The fixed items of the audio pages that ask no server: the player pages' sample (its stream
// the station stand-in's second live radio channel) and the generated items of the audio list.
class QNAudioSample {
public:
    static QNAudio playerItem();
    // Generated item i: sample picture and title + i, counts from i, a random number of episodes
    // below 100; item 0 also carries the placeholder paragraph. No item has an id.
    static QNAudio listItem(int i);
};
