#pragma once

#include <cstdint>

namespace rtsp {

enum YUVFormat {
    YUV_FORMAT_NONE16 = 6,      // no input: with 16 bits every destination row is cleared
    YUV_FORMAT_I420 = 4097,     // planar 4:2:0: plane 0 Y, plane 1 Cb, plane 2 Cr
    YUV_FORMAT_YV12 = 4098,     // planar 4:2:0: plane 0 Y, plane 1 Cr, plane 2 Cb
    YUV_FORMAT_YUY2 = 4105,     // packed 4:2:2 in plane 0: Y0 Cb Y1 Cr
};

// Converts a picture with the BT.601 limited-range tables into rows of dstRowSize
// bytes: 24 bits write red, green, blue; 32 bits red, green, blue and leave the
// fourth byte; 16 bits one little-endian 5-6-5 word. With flip the rows go bottom
// to top. An odd last row or column takes the nearest chroma sample. Unknown
// formats and depths write nothing.
void YUVToRGB(const uint8_t* const planes[3], const int lineSizes[3], int width, int height, int format,
              uint8_t* dst, int dstRowSize, bool flip, int bitsPerPixel);

}  // namespace rtsp
