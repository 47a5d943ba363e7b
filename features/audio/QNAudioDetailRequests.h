#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QNCommentFrames;

namespace platform {
class ViewController;
}

// What the on-demand detail pages of a programme send alike: its hot comments, its play
// counter and like, the praise and report of a comment with the station's verdict, and the
// coupon page.
class QNAudioDetailRequests {
public:
    // "audio/comment" for the programme's five hot comments; done gets them in answer order
    // while context lives ("ret" is not read); a failure answers nothing.
    static void hotComments(const QString& audioId, QObject* context,
                            std::function<void(QList<std::shared_ptr<QNCommentFrames>>)> done);
    // "audio/play" with "type" "2"; the answer is ignored.
    static void playCount(const QString& audioId);
    // "audio/like" through the network engine, without handlers.
    static void like(const QString& audioId);
    // "audio/praise": the answer's "desp" in the success HUD when "ret" is 0, else in the error
    // HUD; a failure's description in the error HUD.
    static void praiseComment(const QString& commentId);
    // "audio/report": "举报成功" in the success HUD when "ret" is 0, else the answer's "desp" in
    // the error HUD; a failure shows the hint "网络不给力!".
    static void reportComment(const QString& reason, const QString& commentId);
    // Shows the navigation bar and pushes the coupon's page (coming up from below).
    static void openCoupon(platform::ViewController* page, const QString& couponId);
};
