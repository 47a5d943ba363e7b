#pragma once

#include <QList>
#include <QString>

namespace platform {

// One action of a notification category.
struct UserNotificationAction {
    enum ActivationMode { Foreground = 0, Background = 1 };
    QString identifier;
    QString title;
    int activationMode = Foreground;
    bool destructive = false;
    bool authenticationRequired = false;
};

// A category of notifications with its actions for the default and the minimal context.
struct UserNotificationCategory {
    QString identifier;
    QList<UserNotificationAction> defaultActions;
    QList<UserNotificationAction> minimalActions;
};

// Kinds of alerts the application asks for (badge 1, sound 2, alert 4) and its categories.
struct UserNotificationSettings {
    enum Type { Badge = 1, Sound = 2, Alert = 4 };
    int types = 0;
    QList<UserNotificationCategory> categories;
};

} // namespace platform
