/*
 * Colours a section header and creates its bold title; the title belongs to the header, but gets
 * no position here, so placing it is up to the caller.
 */
#include "features/traffic/ZRRoadListHeaderStyle.h"

#include "platform/ViewColors.h"

#include <QLabel>

void ZRRoadListHeaderStyle::applyBackground(QWidget* header)
{
    platform::ViewColors::setBackgroundColor(header, QColor(246, 246, 246));
}

QWidget* ZRRoadListHeaderStyle::makeTitle(const QString& text, QWidget* header)
{
    auto* title = new QLabel(text, header);
    QFont font = title->font();
    font.setPixelSize(15);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    return title;
}
