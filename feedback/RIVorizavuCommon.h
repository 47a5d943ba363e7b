#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QJsonValue>
#include <QString>

namespace platform {
class AlertView;
class ProgressHUD;
} // namespace platform

// Class operations the feedback screens share: alerts, the one progress HUD of the process,
// dates, fonts, trimming, and the images of the component's "RIVorizavu" bundle.
class RIVorizavuCommon {
public:
    static inline const QString ProcessingText = QStringLiteral("正在处理...");

    // An alert titled by type (1 "提示", 2 "警告", 3 "错误", else none) with the message and
    // one button "确定"; not shown yet.
    static platform::AlertView* alertView(const QString& message, int alertType);
    // The component's alerts: type 1, shown at once.
    static void showAlert(const QString& message);

    // Shows a HUD with the text over the key window and keeps it in the one slot; a HUD kept
    // before goes away.
    static void showHUD(const QString& text);
    // Hides the kept HUD (it is removed once hidden) and empties the slot.
    static void removeHUD();
    static platform::ProgressHUD* currentHUD();

    static QString stringWithDate(const QDateTime& date, const QString& format);
    // The local date written exactly as the format says, else an invalid date.
    static QDateTime dateWithString(const QString& text, const QString& format);

    static QFont getFontOfSize(double size);
    static QFont getBoldFontOfSize(double size);

    // Without leading and trailing white space and line breaks.
    static QString stringByTrimSP(const QString& text);
    // Without leading and trailing spaces and tabs (line breaks stay).
    static QString stringByTrimBlanks(const QString& text);

    // A text or a number of an answer as text; other values give an empty text.
    static QString textOf(const QJsonValue& value);

    // An image of the "RIVorizavu" bundle (a null image when it is missing).
    static QImage imageNamed(const QString& name);
};
