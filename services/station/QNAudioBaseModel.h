#pragma once

// The base of the small items that stand in a row of the audio home.
class QNAudioBaseModel {
public:
    virtual ~QNAudioBaseModel() = default;

    // The item's position within its row, set by whoever fills the row.
    int index = 0;
};
