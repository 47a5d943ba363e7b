#pragma once

#include "services/station/QNAudioLive_recomModel.h"

// One playable item of the shared audio player: a live channel, read from an element of
// "audio/live_recom"'s "channels" with the same nine fields as the channel record, or an
// on-demand programme of which only channel_name and live are set. channel_name reads as an
// empty text when the answer had none (and is the lock-screen title); live is the stream.
class QNMusicModel : public QNAudioLive_recomModel {
public:
    using QNAudioLive_recomModel::QNAudioLive_recomModel;
};
