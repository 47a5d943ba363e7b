/*
 * Compresses RGB rows with libjpeg straight into the caller's buffer. Compress installs three
 * callbacks: the library calls InitDestination when compression starts, EmptyOutputBuffer when the
 * buffer is full and TermDestination when it finishes. They share the Destination record on
 * Compress's stack, reached through cinfo->dest. A library error leaves through longjmp to the
 * setjmp in Compress.
 */
#include "CJpegCompress.h"

#include <csetjmp>
#include <cstdio>
#include <cstdint>

#include <jpeglib.h>

namespace rtsp {

namespace jpeg_detail {
// mgr must stay the first member: the callbacks receive a pointer to it and cast that back to the
// whole record.
struct Destination {
    jpeg_destination_mgr mgr;
    unsigned char* buffer;
    size_t capacity;
    size_t result;
    bool overflow;
};

struct ErrorManager {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// The library requires that this handler does not return, and its own default would end the
// process.
void ErrorExit(j_common_ptr cinfo)
{
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    longjmp(err->jump, 1);
}

void SilentMessage(j_common_ptr) {}
}  // namespace jpeg_detail

void CJpegCompress::InitDestination(jpeg_compress_struct* cinfo)
{
    jpeg_detail::Destination* dest = reinterpret_cast<jpeg_detail::Destination*>(cinfo->dest);
    dest->mgr.next_output_byte = dest->buffer;
    dest->mgr.free_in_buffer = dest->capacity;
}

int CJpegCompress::EmptyOutputBuffer(jpeg_compress_struct* cinfo)
{
    // The picture does not fit: keep the library going but report failure at the end.
    jpeg_detail::Destination* dest = reinterpret_cast<jpeg_detail::Destination*>(cinfo->dest);
    dest->overflow = true;
    // Later output overwrites the start of the buffer, so the content is no picture once overflow
    // is set.
    dest->mgr.next_output_byte = dest->buffer;
    dest->mgr.free_in_buffer = dest->capacity;
    return TRUE;
}

void CJpegCompress::TermDestination(jpeg_compress_struct* cinfo)
{
    jpeg_detail::Destination* dest = reinterpret_cast<jpeg_detail::Destination*>(cinfo->dest);
    if (dest->mgr.free_in_buffer < dest->capacity)
        dest->result = dest->capacity - dest->mgr.free_in_buffer;
}

int CJpegCompress::BufferSize(int width, int height)
{
    if (width <= 0 || height <= 0) return 0;
    // Raw size plus room for headers and tables; quality 70 never exceeds it.
    int64_t size = static_cast<int64_t>(width) * height * 3 + 4096;
    return size > INT32_MAX ? 0 : static_cast<int>(size);
}

int CJpegCompress::Compress(const unsigned char* rgb, int width, int height, unsigned char* out,
                            int capacity)
{
    if (!rgb || !out || width <= 0 || height <= 0 || capacity <= 0) return 0;

    jpeg_compress_struct cinfo;
    jpeg_detail::ErrorManager err;
    jpeg_detail::Destination dest{};
    dest.buffer = out;
    dest.capacity = static_cast<size_t>(capacity);
    dest.mgr.init_destination = &CJpegCompress::InitDestination;
    dest.mgr.empty_output_buffer = reinterpret_cast<boolean (*)(j_compress_ptr)>(
        &CJpegCompress::EmptyOutputBuffer);
    dest.mgr.term_destination = &CJpegCompress::TermDestination;

    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_detail::ErrorExit;
    err.mgr.output_message = jpeg_detail::SilentMessage;
    // The jump target has to exist before the first library call that can fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    // This comes after jpeg_create_compress, which zeroes the struct apart from the error manager.
    cinfo.dest = &dest.mgr;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // The input format must be set before jpeg_set_defaults, which chooses its settings by the
    // colour space.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 70, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (dest.overflow) return 0;
    return static_cast<int>(dest.result);
}

}  // namespace rtsp
