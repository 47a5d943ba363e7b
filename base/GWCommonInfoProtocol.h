#pragma once

#include <QString>
#include <optional>

// An item the base framework's widgets show: a caption, and optionally a picture's absolute
// address, the name of a picture among the application's resources and a subtitle. An item
// that does not answer one of the optional messages gives nullopt.
class GWCommonInfoProtocol {
public:
    virtual ~GWCommonInfoProtocol() = default;
    virtual QString commonInfoTitle() const = 0;
    virtual std::optional<QString> commonInfoImageURLString() const { return std::nullopt; }
    virtual std::optional<QString> commonInfoImageName() const { return std::nullopt; }
    virtual std::optional<QString> commonInfoSubTitle() const { return std::nullopt; }
};
