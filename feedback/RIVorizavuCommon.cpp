/*
 * Collects the helpers of the feedback screens: alerts, a progress HUD, dates, fonts, trimming and
 * JSON texts. Only the HUD functions share state, a single slot holding the HUD now up, so showing
 * a new one replaces the one before.
 */
#include "feedback/RIVorizavuCommon.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/ProgressHUD.h"

#include <QApplication>
#include <QPointer>

namespace rivorizavucommon {

QPointer<platform::ProgressHUD>& hudSlot()
{
    // A QPointer, so the slot turns null by itself if the window deletes the HUD along with its
    // other children.
    static QPointer<platform::ProgressHUD> hud;
    return hud;
}

bool isBlank(QChar c)
{
    // Covers the tab and the Unicode spaces, such as the full-width space U+3000, but not line
    // breaks.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace rivorizavucommon

platform::AlertView* RIVorizavuCommon::alertView(const QString& message, int alertType)
{
    QString title;
    switch (alertType) {
    case 1: title = QStringLiteral("提示"); break;
    case 2: title = QStringLiteral("警告"); break;
    case 3: title = QStringLiteral("错误"); break;
    // Other types give an alert with an empty title.
    default: break;
    }
    return new platform::AlertView(title, message, nullptr, QStringLiteral("确定"));
}

void RIVorizavuCommon::showAlert(const QString& message)
{
    alertView(message, 1)->show();
}

void RIVorizavuCommon::showHUD(const QString& text)
{
    // The old HUD has to go first: once the slot is overwritten, nothing here could reach it any
    // more.
    removeHUD();
    platform::ProgressHUD* hud =
        platform::ProgressHUD::showHUDAddedTo(platform::Application::shared().keyWindow(), true);
    hud->setLabelText(text);
    rivorizavucommon::hudSlot() = hud;
}

void RIVorizavuCommon::removeHUD()
{
    QPointer<platform::ProgressHUD>& slot = rivorizavucommon::hudSlot();
    if (platform::ProgressHUD* hud = slot.data()) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true);
    }
    // Emptied at once, so currentHUD returns null even while the old HUD is still fading out.
    slot = nullptr;
}

platform::ProgressHUD* RIVorizavuCommon::currentHUD()
{
    return rivorizavucommon::hudSlot().data();
}

QString RIVorizavuCommon::stringWithDate(const QDateTime& date, const QString& format)
{
    // An invalid date gives an empty text; a valid one is converted to local time before it is
    // formatted.
    return date.isValid() ? date.toLocalTime().toString(format) : QString();
}

QDateTime RIVorizavuCommon::dateWithString(const QString& text, const QString& format)
{
    // With the format yyyy-MM-dd, "2024-1-5" is refused even if it parses, because it would be
    // written back as "2024-01-05".
    const QDateTime date = QDateTime::fromString(text, format);
    // Qt reads some fields leniently (one digit for two); only the exact form counts.
    if (!date.isValid() || date.toString(format) != text)
        return {};
    return date;
}

QFont RIVorizavuCommon::getFontOfSize(double size)
{
    QFont font = QApplication::font();
    // Fractions are rounded, so 14.5 becomes 15. The size must be at least 0.5, since Qt does not
    // accept a pixel size of 0.
    font.setPixelSize(qRound(size));
    font.setBold(false);
    return font;
}

QFont RIVorizavuCommon::getBoldFontOfSize(double size)
{
    QFont font = getFontOfSize(size);
    font.setBold(true);
    return font;
}

QString RIVorizavuCommon::stringByTrimSP(const QString& text)
{
    // Cuts line breaks at the ends too, unlike stringByTrimBlanks.
    return text.trimmed();
}

QString RIVorizavuCommon::stringByTrimBlanks(const QString& text)
{
    // For " ab " start stops at 1 and end at 3, which leaves "ab". In a text of blanks only, start
    // runs up to end and the result is empty.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && rivorizavucommon::isBlank(text.at(start)))
        ++start;
    while (end > start && rivorizavucommon::isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString RIVorizavuCommon::textOf(const QJsonValue& value)
{
    // The number 12 becomes "12". Null, booleans, arrays, objects and undefined values give an
    // empty text.
    return value.isString() || value.isDouble() ? value.toVariant().toString() : QString();
}

QImage RIVorizavuCommon::imageNamed(const QString& name)
{
    return platform::Bundle::mainBundle().imageNamed(QStringLiteral("RIVorizavu.bundle/") + name);
}
