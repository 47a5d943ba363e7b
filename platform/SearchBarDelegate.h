#pragma once

#include <QString>

namespace platform {

class SearchBar;

// What a search bar tells its delegate; every callback is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidBeginEditing(SearchBar* searchBar) { (void)searchBar; }
    virtual void searchBarTextDidEndEditing(SearchBar* searchBar) { (void)searchBar; }
    virtual void searchBarTextDidChange(SearchBar* searchBar, const QString& text)
    {
        (void)searchBar;
        (void)text;
    }
    // The keyboard's search key.
    virtual void searchBarSearchButtonClicked(SearchBar* searchBar) { (void)searchBar; }
    virtual void searchBarCancelButtonClicked(SearchBar* searchBar) { (void)searchBar; }
};

} // namespace platform
