#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>

// The texts request records contribute to the signature.
class ZRSignBusinessString {
public:
    // The parts joined by "$"; a part without a value is written "(null)", a number as its
    // decimal text.
    static QString join(std::initializer_list<QVariant> parts);
    // One value as text: a number's decimal text, a null text when there is no value.
    static QString text(const QVariant& value);
};
