#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CContent.h"
#include "CHTTPAccept.h"
#include "CHTTPAcceptEncoding.h"
#include "CHTTPAcceptLanguage.h"
#include "CHTTPAuthorization.h"
#include "CHTTPContentBase.h"
#include "CHTTPContentLength.h"
#include "CHTTPContentLocation.h"
#include "CHTTPContentType.h"
#include "CHTTPDate.h"
#include "CHTTPExpires.h"
#include "CHTTPLocation.h"
#include "CHTTPProxyAuthenticate.h"
#include "CHTTPPublic.h"
#include "CHTTPServer.h"
#include "CHTTPWWWAuthenticate.h"
#include "CRTSPBandwidth.h"
#include "CRTSPCSeq.h"
#include "CRTSPPipelinedRequests.h"
#include "CRTSPRTPInfo.h"
#include "CRTSPRange.h"
#include "CRTSPRequestLine.h"
#include "CRTSPRequire.h"
#include "CRTSPSDPRequested.h"
#include "CRTSPScale.h"
#include "CRTSPSession.h"
#include "CRTSPStatusLine.h"
#include "CRTSPSupported.h"
#include "CRTSPTransport.h"
#include "CRTSPUnknown.h"
#include "CRTSPUnsupported.h"
#include "CUserAgent.h"

namespace rtsp {

// One RTSP request or response: start line, typed headers and an optional body.
class CRTSPMessage {
public:
    template <class T> using List = std::vector<std::unique_ptr<T>>;

    CRTSPMessage() = default;
    virtual ~CRTSPMessage() = default;
    CRTSPMessage(const CRTSPMessage&) = delete;
    CRTSPMessage& operator=(const CRTSPMessage&) = delete;

    // Decodes one header block (and a body of exactly Content-Length bytes after it).
    // Returns the bytes used, or -1 with m_nError set.
    int Decode(const char* text, int length);
    std::string Encode() const;

    CRTSPRequestLine* RequestLine();
    CRTSPStatusLine* StatusLine();
    CRTSPCSeq* CSeq();
    CRTSPSession* Session();
    CHTTPContentType* ContentType();
    CHTTPContentLength* ContentLength();
    CContent* Content();
    CRTSPScale* Scale();
    CUserAgent* UserAgent();
    CHTTPContentBase* ContentBase();
    CHTTPContentLocation* ContentLocation();
    CHTTPAuthorization* Authorization();

    // A response to request (which must hold a request line); the caller owns it.
    static std::unique_ptr<CRTSPMessage> CreateResponse(const CRTSPMessage& request, int32_t code,
                                                        const char* reason = nullptr);
    static const char* ReasonPhrase(int32_t code);

    std::unique_ptr<CRTSPRequestLine> m_pRequestLine;
    std::unique_ptr<CRTSPStatusLine> m_pStatusLine;

    std::unique_ptr<CRTSPBandwidth> m_pBandwidth;
    std::unique_ptr<CHTTPContentBase> m_pContentBase;
    std::unique_ptr<CHTTPContentLocation> m_pContentLocation;
    std::unique_ptr<CHTTPContentLength> m_pContentLength;
    std::unique_ptr<CHTTPContentType> m_pContentType;
    std::unique_ptr<CRTSPCSeq> m_pCSeq;
    std::unique_ptr<CHTTPDate> m_pDate;
    std::unique_ptr<CHTTPExpires> m_pExpires;
    std::unique_ptr<CRTSPSession> m_pSession;
    std::unique_ptr<CHTTPAuthorization> m_pAuthorization;
    std::unique_ptr<CHTTPProxyAuthenticate> m_pProxyAuthenticate;
    std::unique_ptr<CRTSPRange> m_pRange;
    std::unique_ptr<CRTSPScale> m_pScale;
    std::unique_ptr<CUserAgent> m_pUserAgent;
    std::unique_ptr<CRTSPPipelinedRequests> m_pPipelinedRequests;
    std::unique_ptr<CRTSPSDPRequested> m_pSDPRequested;
    std::unique_ptr<CHTTPLocation> m_pLocation;

    List<CHTTPAccept> m_listAccept;
    List<CHTTPAcceptEncoding> m_listAcceptEncoding;
    List<CHTTPAcceptLanguage> m_listAcceptLanguage;
    List<CHTTPPublic> m_listPublic;
    List<CRTSPRequire> m_listRequire;
    List<CHTTPServer> m_listServer;
    List<CRTSPUnsupported> m_listUnsupported;
    List<CRTSPSupported> m_listSupported;
    List<CRTSPTransport> m_listTransport;
    List<CRTSPRTPInfo> m_listRTPInfo;
    // Every challenge of every WWW-Authenticate header, in arrival order.
    List<CHTTPWWWAuthenticate> m_listWWWAuthenticate;
    List<CRTSPUnknown> m_listUnknown;

    std::unique_ptr<CContent> m_pContent;

    int32_t m_nError = 0;

private:
    void DeleteAll();
    // Decodes the value of header `index` of the dispatch table; returns the bytes
    // used or -1, and in failedItem the index of a failed list item.
    int DecodeHeader(int index, const std::string& name, const char* text, int length, int& failedItem);
};

}  // namespace rtsp
