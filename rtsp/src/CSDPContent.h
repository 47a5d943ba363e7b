/*
 * Holds a session description as plain values between Decode, which parses text, and Encode, which
 * writes it. Session-wide values sit in CSDPContent itself, and each media section is one entry of
 * m_listMedia. Some values, such as connection, bandwidths, key, range and ICE credentials, exist
 * at both levels and are stored separately. An absent value shows as an empty optional, an empty
 * string or list, or a marker number such as -1 or kNoBandwidth. The data members are public, so a
 * description can also be built field by field or with the setters and then encoded.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Range.h"

namespace rtsp {

// One SDP session description (RFC 4566 with the RTCP, ICE, connection-oriented
// media and floor-control attributes the client meets).
class CSDPContent {
public:
    // Marks a bandwidth field as not given, which leaves 0 free as a real value. Compare with it
    // before any arithmetic: it is the largest uint32_t, 4294967295, and adding 1 wraps to 0.
    static constexpr uint32_t kNoBandwidth = 0xFFFFFFFF;

    struct Media {
        std::string m_strMedia;
        int32_t m_nPort = 0;
        int32_t m_nNumPorts = 0;
        std::string m_strProtocol;
        std::vector<std::string> m_listFormats;
        // Assigning a fresh object restores the initializers above, so a field added later is
        // reset without a change here.
        void Clear() { *this = Media(); }
    };
    struct Origin {
        std::string m_strUserName;
        uint32_t m_nSessionId = 0;
        uint32_t m_nSessionVersion = 0;
        std::string m_strNetType;
        std::string m_strAddrType;
        std::string m_strAddress;
    };
    struct Connection {
        std::string m_strNetType;
        std::string m_strAddrType;
        std::string m_strAddress;
        int32_t m_nTTL = 0;
        int32_t m_nNumAddresses = 0;
    };
    struct Bandwidth {
        std::string m_strType;
        // Starts at -1 so that a stated value of 0 can be told from no value.
        int32_t m_nValue = -1;
    };
    struct Time {
        std::string m_strStart;
        std::string m_strStop;
    };
    struct RepeatTime {
        // These stay text, so a compact SDP time such as "7d" can be held as written instead of as
        // 604800 seconds.
        std::string m_strInterval;
        std::string m_strDuration;
        std::vector<std::string> m_listOffsets;
    };
    struct Zone {
        std::string m_strTime;
        std::string m_strOffset;
    };
    struct EncryptionKey {
        std::string m_strMethod;
        std::string m_strKey;
    };
    struct Attribute {
        std::string m_strName;
        std::string m_strValue;
    };
    struct rtpmap {
        std::string m_strPayloadType;
        std::string m_strEncodingName;
        int32_t m_nClockRate = 0;
        std::string m_strEncodingParams;
        void Clear() { *this = rtpmap(); }
        std::string Encode() const;
    };
    struct fmtp {
        // The format is text, not a number; "-1" matches no RTP payload type, since those run from
        // 0 to 127.
        std::string m_strFormat = "-1";
        std::string m_strParams;
        std::string Encode() const;
    };
    struct FrameSize {
        int32_t m_nWidth = 0;
        int32_t m_nHeight = 0;
        // 0 is a valid RTP payload type, so -1 stands for unset.
        int32_t m_nPayloadType = -1;
    };
    struct FloorID {
        std::string m_strFloorId;
        std::string m_strMStream;
    };
    struct RTCP {
        uint16_t m_nPort = 0;
        std::string m_strNetType;
        std::string m_strAddrType;
        std::string m_strAddress;
        std::string Encode() const;
    };
    struct Source {
        uint16_t m_nFirstPort = 0;
        uint16_t m_nSecondPort = 0;
        std::string m_strNetType;
        std::string m_strAddrType;
        std::string m_strAddress;
        std::string Encode() const;
    };
    struct Candidate {
        struct extensionatt {
            std::string m_strName;
            std::string m_strValue;
        };
        std::string m_strFoundation;
        uint32_t m_nComponentId = 0;
        std::string m_strTransport;
        uint32_t m_nPriority = 0;
        std::string m_strAddress;
        uint16_t m_nPort = 0;
        std::string m_strType;
        std::string m_strRelAddress;
        uint16_t m_nRelPort = 0;
        std::vector<extensionatt> m_listExtensions;
        void Clear() { *this = Candidate(); }
        std::string Encode() const;
    };
    struct RemoteCandidates {
        struct RemoteCandidate {
            uint32_t m_nComponentId = 0;
            std::string m_strAddress;
            uint16_t m_nPort = 0;
            std::string Encode() const;
        };
        std::vector<RemoteCandidate> m_listCandidates;
        void Clear() { m_listCandidates.clear(); }
        std::string Encode() const;
    };

    // The lists keep their entries until Clear, so an object reused for another media section must
    // be cleared first. The information text survives that Clear and has to be emptied separately.
    struct MediaDescription {
        Media m_media;
        std::string m_strInformation;
        std::optional<Connection> m_connection;
        std::vector<Bandwidth> m_listBandwidths;
        std::optional<EncryptionKey> m_key;
        std::optional<std::pair<int32_t, int32_t>> m_frameRate;
        std::string m_strLabel;
        std::optional<RTCP> m_rtcp;
        std::optional<Source> m_source;
        std::optional<Range> m_range;
        uint32_t m_nSSRC = 0;
        // Empty until set, unlike the session's m_strDirection, which starts as "sendrecv"; a
        // section that states no direction can so be told from one that does.
        std::string m_strDirection;
        std::string m_strSetup;
        std::string m_strConnection;
        std::string m_strControl;
        std::string m_strFloorCtrl;
        std::string m_strConfId;
        std::string m_strUserId;
        std::vector<FloorID> m_listFloorIds;
        bool m_bRtcpMux = false;
        std::vector<rtpmap> m_listRtpmaps;
        std::vector<fmtp> m_listFmtps;
        std::vector<FrameSize> m_listFrameSizes;
        std::vector<Attribute> m_listAttributes;
        std::vector<Candidate> m_listCandidates;
        std::optional<RemoteCandidates> m_remoteCandidates;
        bool m_bIceMismatch = false;
        std::string m_strIceUfrag;
        std::string m_strIcePwd;
        // These three are held apart from m_listBandwidths and read kNoBandwidth until set.
        uint32_t m_nRR = kNoBandwidth;
        uint32_t m_nRS = kNoBandwidth;
        uint32_t m_nAS = kNoBandwidth;

        // Everything back to its defaults except the information text.
        void Clear();
        // Parameters of the first fmtp whose format equals the argument, or null.
        const char* Getfmtp(const char* format) const;
    };

    CSDPContent() = default;
    virtual ~CSDPContent() = default;
    // Members are values, so a copy shares nothing with its source. Declaring the copy operations
    // suppresses the implicit moves, so std::move on a description still copies it.
    CSDPContent(const CSDPContent&) = default;
    CSDPContent& operator=(const CSDPContent&) = default;

    // Returns the bytes consumed, -1 on failure, 0 for a null text.
    int Decode(const char* text, int length);
    // A subclass can replace the written form; Decode is not virtual and stays the same through a
    // base pointer.
    virtual std::string Encode() const;
    void Clear();

    // The setters replace an earlier value and make the optional present, while
    // AddMediaDescription appends a copy, so the order of calls is the order in m_listMedia.
    void SetOrigin(const Origin& origin) { m_origin = origin; }
    void SetConnection(const Connection& connection) { m_connection = connection; }
    void SetTime(const Time& time) { m_time = time; }
    void AddMediaDescription(const MediaDescription& description) { m_listMedia.push_back(description); }

    uint32_t m_nVersion = 0;
    std::optional<Origin> m_origin;
    std::string m_strSessionName;
    std::string m_strInformation;
    std::string m_strURI;
    std::string m_strEmail;
    std::string m_strPhone;
    std::string m_strControl;
    std::optional<Connection> m_connection;
    std::vector<Bandwidth> m_listBandwidths;
    std::optional<Time> m_time;
    std::vector<RepeatTime> m_listRepeatTimes;
    std::vector<Zone> m_listZones;
    std::optional<EncryptionKey> m_key;
    std::vector<MediaDescription> m_listMedia;
    std::vector<Attribute> m_listAttributes;
    // SDP assumes this direction when none is stated.
    std::string m_strDirection = "sendrecv";
    std::optional<RemoteCandidates> m_remoteCandidates;
    bool m_bIceLite = false;
    std::string m_strIceUfrag;
    std::string m_strIcePwd;
    std::vector<std::string> m_listIceOptions;
    uint32_t m_nRR = kNoBandwidth;
    uint32_t m_nRS = kNoBandwidth;
    uint32_t m_nAS = kNoBandwidth;
    std::optional<Range> m_range;

private:
    bool DecodeSessionAttribute(const std::string& name, const std::string& value);
    bool DecodeMediaAttribute(MediaDescription& media, const std::string& name, const std::string& value);
};

}  // namespace rtsp
