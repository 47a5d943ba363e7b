#pragma once

#include "platform/SearchBar.h"
#include "platform/SearchBarDelegate.h"

#include <QPointer>

// What a QNSearchBar's owner receives on a search.
class QNSearchBarSearching {
public:
    virtual ~QNSearchBarSearching() = default;
    virtual void searchBy(const QString& text) = 0;
};

// The station side's search bar: white, placeholder "输入关键词搜索", no background view, a
// white rounded field with a thin grey border; while editing its cancel button reads "搜索"
// and searches too; ending editing clears the text and hides that button.
class QNSearchBar : public platform::SearchBar, public platform::SearchBarDelegate {
    Q_OBJECT
public:
    explicit QNSearchBar(QWidget* parent = nullptr);

    // Receives searchBy(); held strongly by the owner, the bar only points at it.
    QNSearchBarSearching* myDelegate() const { return m_myDelegate; }
    void setMyDelegate(QNSearchBarSearching* delegate) { m_myDelegate = delegate; }

    void search();
    // The field stops taking touches (a tap on the bar reaches the bar's owner instead).
    void resign();

    void searchBarTextDidBeginEditing(platform::SearchBar* searchBar) override;
    void searchBarTextDidEndEditing(platform::SearchBar* searchBar) override;
    void searchBarSearchButtonClicked(platform::SearchBar* searchBar) override;
    void searchBarCancelButtonClicked(platform::SearchBar* searchBar) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyleField();
    QNSearchBarSearching* m_myDelegate = nullptr;
};
