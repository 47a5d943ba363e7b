#pragma once

#include <QStringList>

// Receives the entries the user ticked in the contact picker when the user saves.
class PassAndDisplayTheChoosedContacts {
public:
    virtual ~PassAndDisplayTheChoosedContacts() = default;
    virtual void passAndDisplayChoosedContacts(const QStringList& contacts) = 0;
};
