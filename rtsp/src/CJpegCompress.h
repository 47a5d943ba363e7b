#pragma once

#include <cstddef>

struct jpeg_compress_struct;

namespace rtsp {

// In-memory JPEG encoder (quality 70) over libjpeg-turbo.
class CJpegCompress {
public:
    // Encodes width x height RGB pixels (3 bytes each, top row first) into out.
    // Returns the encoded length, or 0 on bad arguments, a library error, or when
    // the picture does not fit into capacity bytes.
    static int Compress(const unsigned char* rgb, int width, int height, unsigned char* out,
                        int capacity);

    // An output capacity that holds any picture of that size, or 0 when too large.
    static int BufferSize(int width, int height);

    static void InitDestination(jpeg_compress_struct* cinfo);
    static int EmptyOutputBuffer(jpeg_compress_struct* cinfo);
    static void TermDestination(jpeg_compress_struct* cinfo);
};

}  // namespace rtsp
