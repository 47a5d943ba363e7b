#pragma once

#include <QList>
#include <QString>

namespace platform {

// The networks a share can go to, and their stable text identifiers.
enum class ShareTarget {
    QQFriends,
    Qzone,
    MessengerChat,
    MessengerTimeline,
    SecondMessengerChat,
    SecondMessengerCircle,
    Microblog,
};

QString shareTargetId(ShareTarget target);
// The label shown in the share sheet.
QString shareTargetTitle(ShareTarget target);
QList<ShareTarget> allShareTargets();

} // namespace platform
