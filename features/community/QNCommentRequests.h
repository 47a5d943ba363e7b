#pragma once

#include <QString>

// The praise and report of a comment, with the station's verdict in a HUD.
class QNCommentRequests {
public:
    // Posts to path ("<module>/praise"): the answer's "desp" in the success HUD when "ret" is 0,
    // else in the error HUD; a failure's description in the error HUD.
    static void praise(const QString& path, const QString& commentId);
    // Posts to path ("<module>/report"), with the user's name when sendUserName: "举报成功" in the
    // success HUD when "ret" is 0, else the answer's "desp" in the error HUD; a failure shows the
    // hint "网络不给力!".
    static void report(const QString& path, const QString& reason, const QString& commentId, bool sendUserName);
};
