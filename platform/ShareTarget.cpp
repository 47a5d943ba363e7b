/*
 * Turns share targets into fixed strings, an identifier for code and a label for people, and lists
 * the targets. The functions hold no state and each spells the targets out, so a new target needs
 * a case in both switches and an entry in the list.
 */
#include "platform/ShareTarget.h"

namespace platform {

QString shareTargetId(ShareTarget target)
{
    switch (target) {
    case ShareTarget::QQFriends: return QStringLiteral("qq");
    case ShareTarget::Qzone: return QStringLiteral("qzone");
    case ShareTarget::MessengerChat: return QStringLiteral("messengerChat");
    case ShareTarget::MessengerTimeline: return QStringLiteral("messengerTimeline");
    case ShareTarget::SecondMessengerChat: return QStringLiteral("secondMessengerChat");
    case ShareTarget::SecondMessengerCircle: return QStringLiteral("secondMessengerCircle");
    case ShareTarget::Microblog: return QStringLiteral("microblog");
    }
    // Reached only by a value that is no declared enumerator, such as a cast integer; the result
    // is a null string.
    return {};
}

QString shareTargetTitle(ShareTarget target)
{
    switch (target) {
    case ShareTarget::QQFriends: return QStringLiteral("QQ好友");
    case ShareTarget::Qzone: return QStringLiteral("QQ空间");
    case ShareTarget::MessengerChat: return QStringLiteral("聊天好友");
    case ShareTarget::MessengerTimeline: return QStringLiteral("聊天动态");
    case ShareTarget::SecondMessengerChat: return QStringLiteral("信使好友");
    case ShareTarget::SecondMessengerCircle: return QStringLiteral("信使圈子");
    case ShareTarget::Microblog: return QStringLiteral("微博");
    }
    return {};
}

// Written out by hand in the order of the enum, so the compiler does not notice a target left out
// here.
QList<ShareTarget> allShareTargets()
{
    return {ShareTarget::QQFriends,
            ShareTarget::Qzone,
            ShareTarget::MessengerChat,
            ShareTarget::MessengerTimeline,
            ShareTarget::SecondMessengerChat,
            ShareTarget::SecondMessengerCircle,
            ShareTarget::Microblog};
}

} // namespace platform
