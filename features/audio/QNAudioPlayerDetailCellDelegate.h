#pragma once

// The host of an earlier player detail row (the row itself never calls it).
class QNAudioPlayerDetailCellDelegate {
public:
    virtual ~QNAudioPlayerDetailCellDelegate() = default;
    virtual void playAndPauseAudio() {}
};
