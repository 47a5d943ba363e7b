/*
 * Filters a phone number into a "tel:" address and hands it to the system's opener.
 */
#include "base/QNContactTool.h"

#include "platform/ExternalURLOpener.h"

QUrl QNContactTool::dialURLWithPhoneNo(const QString& phoneNo)
{
    QString dial;
    bool digit = false;
    for (const QChar c : phoneNo) {
        if (c >= u'0' && c <= u'9') {
            dial += c;
            digit = true;
        } else if (c == u'+' || c == u'*' || c == u',') {
            dial += c;
        } else if (c == u'#') {
            // A bare "#" would begin the URL's fragment and drop out of the number.
            dial += QStringLiteral("%23");
        }
        // Anything else is not a dial character and is left out.
    }
    // Symbols alone, such as "+*", give an empty URL, which call refuses before opening anything.
    if (!digit)
        return {};
    return QUrl(QStringLiteral("tel:") + dial, QUrl::StrictMode);
}

bool QNContactTool::call(const QString& phoneNo)
{
    const QUrl url = dialURLWithPhoneNo(phoneNo);
    return !url.isEmpty() && platform::ExternalURLOpener::openURL(url, UnavailableTip);
}
