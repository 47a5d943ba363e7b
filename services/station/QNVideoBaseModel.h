#pragma once

#include "platform/Record.h"

// The base of the video home's item records and of the live list's rows. Records read their
// texts from one object of a station answer: a text or a number (its text); a missing key, a
// JSON null or any other value leaves the text empty. Fields the pages set are never read.
class QNVideoBaseModel : public platform::Record {
    Q_GADGET
public:
    // The item's place in its group as the page numbered it.
    int index = 0;
};
