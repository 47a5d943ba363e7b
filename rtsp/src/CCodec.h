#pragma once

#include "CLock.h"

namespace rtsp {

// A codec instance made in a mode (0 encoder, 1 decoder).
class CCodec {
public:
    enum { MODE_ENCODER = 0, MODE_DECODER = 1 };

    explicit CCodec(int mode) : m_nMode(mode) {}
    virtual ~CCodec() = default;
    CCodec(const CCodec&) = delete;
    CCodec& operator=(const CCodec&) = delete;

    // Sets a parameter from text; returns the value taken, 0 when none.
    virtual int SetParameter(const char* text) = 0;
    virtual bool Open() = 0;
    virtual void Close() { SetOpen(false); }
    virtual bool IsOpen();

    int Mode() const { return m_nMode; }

protected:
    void SetOpen(bool open);

private:
    int m_nMode;
    CLock m_lock;
    bool m_bOpen = false;
};

}  // namespace rtsp
