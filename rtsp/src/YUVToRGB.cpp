/*
 * Converts planar 4:2:0 or packed 4:2:2 pictures to RGB in integer arithmetic. YUVToRGB picks the
 * input layout and walks the rows, and Put turns each pixel into output bytes using lookup tables
 * that are built once and shared by later calls.
 */
#include "YUVToRGB.h"

#include <cstring>

#include "CLog.h"

namespace rtsp {

namespace yuv_detail {
const char* const kModule = "src/RTSPClientStreamH264";

// Fixed-point tables (x 256): luma carries the rounding term.
struct Tables {
    int32_t luma[256], crR[256], crG[256], cbG[256], cbB[256];
    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            // The 128 rounds to nearest when Clip shifts by 8. Luma 16 gives 128, which becomes 0;
            // luma 235 gives 65390, which is clipped to 65280 and becomes 255.
            luma[i] = 298 * (i - 16) + 128;
            crR[i] = 409 * (i - 128);
            crG[i] = -208 * (i - 128);
            cbG[i] = -100 * (i - 128);
            cbB[i] = 516 * (i - 128);
        }
    }
};

const Tables& ColourTables()
{
    // Built on the first call; C++ guarantees one initialisation even when threads race for it.
    static const Tables tables;
    return tables;
}

// 65280 is 255 * 256, the largest value that still fits a byte after the shift.
inline int32_t Clip16(int32_t s) { return s < 0 ? 0 : s > 65280 ? 65280 : s; }
inline uint8_t Clip(int32_t s) { return static_cast<uint8_t>(Clip16(s) >> 8); }

inline void Put(uint8_t* out, int bits, int y, int cb, int cr, const Tables& t)
{
    int32_t r = t.luma[y] + t.crR[cr];
    int32_t g = t.luma[y] + t.crG[cr] + t.cbG[cb];
    int32_t b = t.luma[y] + t.cbB[cb];
    if (bits == 16) {
        // Red keeps its top 5 bits in place, green is cut to 6 and blue to 5. White has 65280 in
        // each channel and gives 0xF800 | 0x07E0 | 0x001F = 0xFFFF.
        uint16_t word = static_cast<uint16_t>((Clip16(r) & 0xF800) | ((Clip16(g) >> 10) << 5) | (Clip16(b) >> 11));
        out[0] = static_cast<uint8_t>(word);
        out[1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    out[0] = Clip(r);
    out[1] = Clip(g);
    out[2] = Clip(b);
}
}  // namespace yuv_detail

void YUVToRGB(const uint8_t* const planes[3], const int lineSizes[3], int width, int height, int format,
              uint8_t* dst, int dstRowSize, bool flip, int bitsPerPixel)
{
    using namespace yuv_detail;
    if (!dst || width <= 0 || height <= 0) return;
    // With flip, source row 0 lands in the last destination row.
    auto row = [&](int y) { return dst + static_cast<ptrdiff_t>(flip ? height - 1 - y : y) * dstRowSize; };

    // Handled before the plane checks because this format needs no input.
    if (format == YUV_FORMAT_NONE16) {
        if (bitsPerPixel != 16) return;
        CLog::Instance().Log(CLog::LEVEL_INFO, "%s,%d", kModule, __LINE__);
        CLog::Instance().Log(CLog::LEVEL_INFO, "%s,%d", kModule, __LINE__);
        CLog::Instance().Log(CLog::LEVEL_INFO, "%d,%d", lineSizes ? lineSizes[0] : 0, dstRowSize);
        for (int y = 0; y < height; ++y) memset(row(y), 0, static_cast<size_t>(width) * 2);
        return;
    }
    if (!planes || !lineSizes || !planes[0]) return;
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return;
    const int step = bitsPerPixel / 8;
    const Tables& t = ColourTables();

    if (format == YUV_FORMAT_I420 || format == YUV_FORMAT_YV12) {
        // The two planar formats differ only in chroma order, so swapping planes and strides
        // together lets one loop serve both.
        const uint8_t* cbPlane = format == YUV_FORMAT_I420 ? planes[1] : planes[2];
        const uint8_t* crPlane = format == YUV_FORMAT_I420 ? planes[2] : planes[1];
        int cbStride = format == YUV_FORMAT_I420 ? lineSizes[1] : lineSizes[2];
        int crStride = format == YUV_FORMAT_I420 ? lineSizes[2] : lineSizes[1];
        if (!cbPlane || !crPlane) return;
        for (int y = 0; y < height; ++y) {
            const uint8_t* luma = planes[0] + static_cast<ptrdiff_t>(y) * lineSizes[0];
            const uint8_t* cb = cbPlane + static_cast<ptrdiff_t>(y / 2) * cbStride;
            const uint8_t* cr = crPlane + static_cast<ptrdiff_t>(y / 2) * crStride;
            uint8_t* out = row(y);
            // Two columns and two rows share a chroma sample; a width of 5 reads index 2 last, so
            // chroma rows need (width + 1) / 2 samples.
            for (int x = 0; x < width; ++x, out += step) Put(out, bitsPerPixel, luma[x], cb[x / 2], cr[x / 2], t);
        }
        return;
    }
    if (format == YUV_FORMAT_YUY2) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = planes[0] + static_cast<ptrdiff_t>(y) * lineSizes[0];
            uint8_t* out = row(y);
            for (int x = 0; x < width; ++x, out += step) {
                // Four bytes hold two pixels: x = 3 uses the group at byte 4 and takes its luma
                // from byte 2 of that group.
                const uint8_t* group = in + (x / 2) * 4;
                Put(out, bitsPerPixel, group[(x & 1) * 2], group[1], group[3], t);
            }
        }
    }
}

}  // namespace rtsp
