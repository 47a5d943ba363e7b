/*
 * Creates labels and thin lines in given colours; both set text or background colour through
 * platform::ViewColors.
 */
#include "features/community/QNCommunityStyle.h"

#include "base/QNColorTools.h"
#include "base/QNViewExtension.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>

QColor QNCommunityStyle::color(const QString& hex)
{
    return QNColorTools::colorWithHexString(hex);
}

QLabel* QNCommunityStyle::label(QWidget* parent, int fontSize, const QString& hexColor)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(fontSize));
    platform::ViewColors::setTextColor(label, color(hexColor));
    return label;
}

QWidget* QNCommunityStyle::line(QWidget* parent, const QRectF& frame, const QString& hexColor)
{
    auto* line = new QWidget(parent);
    // Aligning to whole pixels can leave a thin side at zero, which would make the line invisible.
    // Each side is therefore at least 1, even for a frame of width 0.
    QRect rect = QNViewExtension::alignedFrame(frame);
    rect.setWidth(std::max(1, rect.width()));
    rect.setHeight(std::max(1, rect.height()));
    line->setGeometry(rect);
    platform::ViewColors::setBackgroundColor(line, color(hexColor));
    return line;
}
