/*
 * Puts a search icon into the keyword field and turns its text into a search keyword when the
 * return key asks for one.
 */
#include "features/traffic/ZRRoadSearchField.h"

#include "base/GWAppBaseViewController.h"
#include "base/GWImageService.h"
#include "platform/ImageView.h"

ZRRoadSearchField::ZRRoadSearchField(QWidget* parent)
    : platform::TextField(parent)
{
    m_leftView = new QWidget(this);
    m_leftView->resize(35, 27);
    auto* icon =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("Roadcondition_SearchIcon")), m_leftView);
    icon->setGeometry(7, 2, 23, 23);
    // The left margin equals the icon view's width, so typed text starts beside the icon and not
    // under it.
    setTextMargins(35, 0, 4, 0);
    QFont font = this->font();
    font.setPixelSize(14);
    setFont(font);
}

void ZRRoadSearchField::resizeEvent(QResizeEvent* event)
{
    platform::TextField::resizeEvent(event);
    // Keeps the icon view vertically centred: in a 44 high field it sits at y 8.
    m_leftView->move(0, (height() - m_leftView->height()) / 2);
}

// Blanks between words stay. Text of blanks only moves begin up to end and gives an empty string.
QString ZRRoadSearchField::trimmedKeyword(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

void ZRRoadSearchField::searchFromReturnKey(GWAppBaseViewController* page,
                                            const std::function<void(const QString& keyword)>& search)
{
    // Editing ends first, whether a tip or a search follows.
    resignFirstResponder();
    const QString keyword = trimmedKeyword(text());
    if (keyword.isEmpty())
        page->showTipWithContent(QStringLiteral("搜索内容不能为空"));
    else
        search(keyword);
}
