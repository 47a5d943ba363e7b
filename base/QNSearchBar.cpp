/*
 * Restyles the platform search bar and acts as its delegate, so the bar's editing and button
 * events come back to this class. The search and cancel buttons both end in search(), which hands
 * the current text to the owner's delegate if there is still one.
 */
#include "base/QNSearchBar.h"

#include "base/QNColorTools.h"
#include "platform/Button.h"
#include "platform/TextField.h"

QNSearchBar::QNSearchBar(QWidget* parent)
    : platform::SearchBar(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setPlaceholder(QStringLiteral("输入关键词搜索"));
    setDelegate(this);
    delete backgroundView();
    restyleField();
}

void QNSearchBar::resizeEvent(QResizeEvent* event)
{
    platform::SearchBar::resizeEvent(event);
    // The base class handles the resize first, so the field's border and layer style set here come
    // last.
    restyleField();
}

void QNSearchBar::restyleField()
{
    platform::TextField* field = searchField();
    if (!field)
        return;
    field->setBorderStyle(platform::TextField::BorderStyle::None);
    field->setLayerStyle(
        {6, 0.5, QNColorTools::colorWithHexString(QStringLiteral("#c4c4c4")), QColor(Qt::white), {}, true});
}

void QNSearchBar::searchBarTextDidBeginEditing(platform::SearchBar*)
{
    setShowsCancelButton(true);
    // The button is asked for after it has been switched on, and a null one is left alone.
    if (platform::Button* cancel = cancelButton()) {
        cancel->setTitle(QStringLiteral("搜索"));
        cancel->setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#f97070")));
    }
}

void QNSearchBar::searchBarTextDidEndEditing(platform::SearchBar*)
{
    // The text is gone once editing ends, so an owner that needs it later must keep what
    // searchBy() gave it.
    setText({});
    setShowsCancelButton(false);
}

void QNSearchBar::searchBarSearchButtonClicked(platform::SearchBar*)
{
    search();
}

void QNSearchBar::searchBarCancelButtonClicked(platform::SearchBar*)
{
    search();
}

void QNSearchBar::search()
{
    if (QNSearchBarSearching* delegate = m_myDelegate.get())
        delegate->searchBy(text());
}

// Nothing in this class reverses these settings, so a bar that has resigned stays passive.
void QNSearchBar::resign()
{
    if (platform::TextField* field = searchField()) {
        field->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        field->setFocusPolicy(Qt::NoFocus); // nor does the focus chain end in it
        field->clearFocus();
    }
}
