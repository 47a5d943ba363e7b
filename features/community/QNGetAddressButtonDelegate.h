#pragma once

#include <QString>

class QNGetAddressButton;

// The observer of the compose page's place button (the page).
class QNGetAddressButtonDelegate {
public:
    virtual ~QNGetAddressButtonDelegate() = default;
    // A search ended: the place's name (empty when none was found) and the position ("%f" each).
    virtual void getDetailLocationWithName(const QString& name, const QString& longitude, const QString& latitude)
    {
        (void)name;
        (void)longitude;
        (void)latitude;
    }
    // The user took the place off the button: the page forgets it.
    virtual void locationButtonDidClearLocation(QNGetAddressButton* button) { (void)button; }
};
