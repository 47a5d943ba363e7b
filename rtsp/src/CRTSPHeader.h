#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

// Base of the RTSP-only headers.
class CRTSPHeader : public CHTTPHeader {
};

}  // namespace rtsp
