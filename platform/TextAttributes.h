#pragma once

#include <QColor>
#include <QFont>
#include <optional>

namespace platform {

// Title text attributes of bars and bar items: an optional font and an optional colour
// (an invalid QColor means "not set"; the next level of defaults decides).
struct TextAttributes {
    std::optional<QFont> font;
    QColor color;

    bool isEmpty() const { return !font && !color.isValid(); }
    // This attributes' values where set, the other's elsewhere.
    TextAttributes orElse(const TextAttributes& other) const
    {
        TextAttributes result = *this;
        if (!result.font)
            result.font = other.font;
        if (!result.color.isValid())
            result.color = other.color;
        return result;
    }
};

// A font of the given pixel size ("system font 14" is pixel size 14).
inline QFont systemFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
