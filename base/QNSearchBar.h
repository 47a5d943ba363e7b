#pragma once

#include "platform/SearchBar.h"
#include "platform/SearchBarDelegate.h"

#include "platform/WeakDelegate.h"

#include <concepts>
#include <cstddef>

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

    // Receives searchBy(). Only an object the bar can watch is taken, and the bar reads none
    // once it is gone, so the delegate never dangles.
    QNSearchBarSearching* myDelegate() const { return m_myDelegate.get(); }
    template <typename T>
    requires std::derived_from<T, QObject> && std::derived_from<T, QNSearchBarSearching>
    void setMyDelegate(T* delegate) { m_myDelegate.set(delegate); }
    void setMyDelegate(std::nullptr_t) { m_myDelegate.set(nullptr); }

    void search();
    // The field stops taking touches and the focus (a tap on the bar reaches the bar's owner
    // instead).
    void resign();

    void searchBarTextDidBeginEditing(platform::SearchBar* searchBar) override;
    void searchBarTextDidEndEditing(platform::SearchBar* searchBar) override;
    void searchBarSearchButtonClicked(platform::SearchBar* searchBar) override;
    void searchBarCancelButtonClicked(platform::SearchBar* searchBar) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyleField();
    platform::WeakDelegate<QNSearchBarSearching> m_myDelegate;
};
