#pragma once

class ZRRarUzudOvoPhotoSpecialInfo;

// Told by the topic picker which topic the user chose, after the picker has closed.
class SpecialSelectViewControllerDelegate {
public:
    virtual ~SpecialSelectViewControllerDelegate() = default;
    virtual void selectSpecialPhoto(const ZRRarUzudOvoPhotoSpecialInfo& special) { (void)special; }
};
